/*
 * Turns a caller-supplied list of interfaces into one verdict on reachability, and verdicts into
 * text.
 */
#include "engine/app/Network.h"

#include <algorithm>
#include <array>

namespace engine {

std::string_view to_string(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "NotReachable";
}

NetworkReachability ClassifyInterfaces(const std::vector<NetworkInterface>& interfaces) {
    static constexpr std::array<std::string_view, 4> kCarrierPrefixes{"wwan", "rmnet", "ccmni", "ppp"};
    NetworkReachability best = NetworkReachability::NotReachable;
    for (const NetworkInterface& itf : interfaces) {
        if (!itf.up || !itf.running || itf.loopback || !itf.hasAddress) continue;
        bool carrier = std::any_of(kCarrierPrefixes.begin(), kCarrierPrefixes.end(),
                                   [&](std::string_view prefix) { return itf.name.starts_with(prefix); });
        // The first usable interface that is not a carrier's settles the answer; a carrier one is
        // only remembered, since a later entry may still outrank it. With wwan0 then eth0, best
        // becomes carrier and eth0 then returns local.
        if (!carrier) return NetworkReachability::ReachableViaLocalAreaNetwork;
        best = NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    return best;
}

}  // namespace engine
