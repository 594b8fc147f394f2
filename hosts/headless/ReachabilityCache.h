#pragma once
// ReachabilityCache: the desktop's application services, with the network reachability read
// from the machine at most once a second. The kit and the input ask for it several times a
// frame, and each reading walks every network interface through the kernel, which alone would
// cost more than the rest of a frame; a person does not notice a second's delay.
#include <chrono>

#include "engine/app/DesktopApplicationServices.h"

namespace hosts {

class ReachabilityCache : public engine::DesktopApplicationServices {
  public:
    static constexpr std::chrono::milliseconds kMaxAge{1000};

    engine::NetworkReachability internetReachability() override;

  private:
    std::chrono::steady_clock::time_point _readAt;
    engine::NetworkReachability _reachability = engine::NetworkReachability::NotReachable;
    bool _read = false;
};

}  // namespace hosts
