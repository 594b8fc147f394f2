#pragma once
// ReachabilityCache: the platform's application services, with the network reachability read
// from the machine at most once a second. The kit and the input ask for it several times a
// frame, and on the desktop each reading walks every network interface through the kernel,
// which alone would cost more than the rest of a frame; a person does not notice a second's
// delay. Links and the platform's name go straight to the services it wraps.
#include <chrono>
#include <memory>
#include <string>

#include "engine/app/ApplicationServices.h"

namespace hosts {

class ReachabilityCache : public engine::ApplicationServices {
  public:
    static constexpr std::chrono::milliseconds kMaxAge{1000};

    explicit ReachabilityCache(std::shared_ptr<engine::ApplicationServices> services);

    void OpenURL(const std::string& url) override;
    engine::NetworkReachability internetReachability() override;
    std::string platform() const override;

  private:
    std::shared_ptr<engine::ApplicationServices> _services;
    std::chrono::steady_clock::time_point _readAt;
    engine::NetworkReachability _reachability = engine::NetworkReachability::NotReachable;
    bool _read = false;
};

}  // namespace hosts
