// The desktop's remote configuration (see MakeRemoteConfigService in LocalServices.h).
#include <cstdlib>
#include <string>

#include "hosts/headless/LocalServices.h"
#include "platform/remote/LocalRemoteConfigService.h"

namespace hosts {

// An empty variable counts as unset, and the default source is used instead. The text is passed on
// as it stands; whether it can be read is not checked here.
std::shared_ptr<platform::RemoteConfigService> MakeRemoteConfigService() {
    const char* source = std::getenv("GUNSIM_REMOTE_CONFIG");
    return std::make_shared<platform::LocalRemoteConfigService>(
        source != nullptr && *source != '\0' ? std::string(source)
                                             : platform::LocalRemoteConfigService::DefaultSource());
}

}  // namespace hosts
