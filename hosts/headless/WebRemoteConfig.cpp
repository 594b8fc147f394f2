// The browser's remote configuration (see MakeRemoteConfigService in LocalServices.h). The page
// puts the address from its query string into GUNSIM_REMOTE_CONFIG.
#include <cstdlib>
#include <string>

#include "hosts/headless/LocalServices.h"
#include "platform/remote/WebRemoteConfigService.h"

namespace hosts {

std::shared_ptr<platform::RemoteConfigService> MakeRemoteConfigService() {
    const char* source = std::getenv("GUNSIM_REMOTE_CONFIG");
    return std::make_shared<platform::WebRemoteConfigService>(
        source != nullptr && *source != '\0' ? std::string(source)
                                             : platform::WebRemoteConfigService::DefaultSource());
}

}  // namespace hosts
