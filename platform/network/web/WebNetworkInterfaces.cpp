// The browser's view of the network (see ListNetworkInterfaces in Network.h): a page sees no
// interfaces, only whether the browser is online, which stands for one local-network link.
#include <emscripten.h>

#include "engine/app/Network.h"

// clang-format off
EM_JS(int, gunsim_browser_online, (),
      { return typeof navigator == "undefined" || navigator.onLine ? 1 : 0; });
// clang-format on

namespace engine {

std::vector<NetworkInterface> ListNetworkInterfaces() {
    const bool online = gunsim_browser_online() != 0;
    return {NetworkInterface{"browser", online, online, false, online}};
}

}  // namespace engine
