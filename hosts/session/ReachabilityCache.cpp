/*
 * Forwards calls to the wrapped services, answering reachability from a stored reading until it is
 * kMaxAge old.
 */
#include "hosts/session/ReachabilityCache.h"

#include <utility>

namespace hosts {

ReachabilityCache::ReachabilityCache(std::shared_ptr<engine::ApplicationServices> services)
    : _services(std::move(services)) {}

void ReachabilityCache::OpenURL(const std::string& url) {
    _services->OpenURL(url);
}

engine::NetworkReachability ReachabilityCache::internetReachability() {
    auto now = std::chrono::steady_clock::now();
    // _read forces the first reading. After that a 999 ms old answer is reused and a 1000 ms old
    // one replaced.
    if (!_read || now - _readAt >= kMaxAge) {
        _reachability = _services->internetReachability();
        _readAt = now;
        _read = true;
    }
    return _reachability;
}

std::string ReachabilityCache::platform() const {
    return _services->platform();
}

}  // namespace hosts
