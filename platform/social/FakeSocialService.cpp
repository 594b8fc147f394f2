/*
 * Holds the completion given to Init until the test calls CompleteInit.
 */
#include "platform/social/FakeSocialService.h"

#include <stdexcept>
#include <utility>

namespace platform {

void FakeSocialService::Init(std::function<void()> onInitComplete) {
    ++initCalls;
    // An empty callback becomes a no-op, so a non-empty _pending always means that an Init is
    // waiting.
    _pending = onInitComplete ? std::move(onInitComplete) : [] {};
}

void FakeSocialService::CompleteInit() {
    if (!_pending) throw std::logic_error("FakeSocialService: no Init is waiting");
    initialized = true;
    // Emptied before the call, so the completion may itself call Init.
    std::exchange(_pending, {})();
}

}  // namespace platform
