#pragma once
// Network reachability: whether, and over what kind of link, the device can reach the
// internet, judged from its network interfaces.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

std::string_view to_string(NetworkReachability reachability);

struct NetworkInterface {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    // Has an IPv4 or IPv6 address.
    bool hasAddress = false;
};

// An interface that is up, running, addressed and not loopback makes the internet reachable:
// through the carrier for mobile-data interfaces (wwan, rmnet, ccmni, ppp), otherwise
// through the local network, which wins when both are there.
NetworkReachability ClassifyInterfaces(const std::vector<NetworkInterface>& interfaces);

// The machine's interfaces, as the operating system lists them.
std::vector<NetworkInterface> ListNetworkInterfaces();

}  // namespace engine
