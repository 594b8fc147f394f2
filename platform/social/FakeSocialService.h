// FakeSocialService: a social-network SDK whose start a test completes when it wants; it
// counts the calls it gets.
#pragma once
#include <functional>

#include "platform/social/SocialService.h"

namespace platform {

class FakeSocialService : public SocialService {
  public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override { ++activations; }

    // Marks the SDK started and runs the waiting completion; throws std::logic_error when no
    // Init is waiting.
    void CompleteInit();

    bool initialized = false;
    int initCalls = 0;
    int activations = 0;

  private:
    std::function<void()> _pending;
};

}  // namespace platform
