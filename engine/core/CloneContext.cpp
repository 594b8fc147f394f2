/*
 * Chains the contexts of one thread through _previous, so a copy begun inside another gives way to
 * the outer one when it ends.
 */
#include "engine/core/CloneContext.h"

namespace engine {

namespace {
thread_local CloneContext* active = nullptr;
}

CloneContext::CloneContext() : _previous(active) {
    active = this;
}

CloneContext::~CloneContext() {
    if (active == this) active = _previous;
}

CloneContext* CloneContext::Active() {
    return active;
}

void CloneContext::Finish() {
    active = _previous;
    // Moved to a local so that the loop does not walk a member that a remap could change.
    auto refs = std::move(_refs);
    for (auto& [ref, remap] : refs)
        remap(_objects);
}

}  // namespace engine
