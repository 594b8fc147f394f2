// The browser's remote configuration.
#include "platform/remote/PlatformRemoteConfig.h"

#include "platform/remote/web/WebRemoteConfigService.h"

namespace platform {

// Builds a WebRemoteConfigService behind the shared factory signature; an empty source becomes
// remote_config.json, fetched relative to the page, any other passes unchanged.
std::shared_ptr<RemoteConfigService> MakePlatformRemoteConfigService(const std::string& source) {
    return std::make_shared<WebRemoteConfigService>(source.empty() ? WebRemoteConfigService::DefaultSource()
                                                                   : source);
}

}  // namespace platform
