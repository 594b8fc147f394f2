// SocialService: the social-network SDK as the kit uses it: ask whether it has started, start
// it, and report that the app was activated (launched or brought back).
#pragma once
#include <functional>

namespace platform {

class SocialService {
  public:
    virtual ~SocialService() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the SDK; onInitComplete (may be empty) runs once it has started.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace platform
