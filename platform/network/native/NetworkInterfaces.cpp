// The desktop's network interfaces (see ListNetworkInterfaces in Network.h), from getifaddrs.
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

#include "engine/app/Network.h"

namespace engine {

std::vector<NetworkInterface> ListNetworkInterfaces() {
    std::vector<NetworkInterface> result;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return result;
    // getifaddrs gives one entry per address; merge them per interface name.
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        auto it = std::find_if(result.begin(), result.end(),
                               [&](const NetworkInterface& itf) { return itf.name == entry->ifa_name; });
        if (it == result.end()) it = result.insert(result.end(), NetworkInterface{entry->ifa_name});
        it->up = it->up || (entry->ifa_flags & IFF_UP) != 0;
        it->running = it->running || (entry->ifa_flags & IFF_RUNNING) != 0;
        it->loopback = it->loopback || (entry->ifa_flags & IFF_LOOPBACK) != 0;
        int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        it->hasAddress = it->hasAddress || family == AF_INET || family == AF_INET6;
    }
    ::freeifaddrs(list);
    return result;
}

}  // namespace engine
