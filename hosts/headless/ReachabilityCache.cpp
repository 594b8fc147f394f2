/*
 * Returns the stored reading until it is kMaxAge old; _read forces the first real one, when
 * _readAt means nothing yet.
 */
#include "hosts/headless/ReachabilityCache.h"

namespace hosts {

engine::NetworkReachability ReachabilityCache::internetReachability() {
    auto now = std::chrono::steady_clock::now();
    if (!_read || now - _readAt >= kMaxAge) {
        _reachability = DesktopApplicationServices::internetReachability();
        _readAt = now;
        _read = true;
    }
    return _reachability;
}

}  // namespace hosts
