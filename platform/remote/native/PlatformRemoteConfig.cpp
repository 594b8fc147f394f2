// The desktop's remote configuration.
#include "platform/remote/PlatformRemoteConfig.h"

#include "platform/remote/native/LocalRemoteConfigService.h"

namespace platform {

// Builds a LocalRemoteConfigService behind the shared factory signature; an empty source is
// replaced by that service's default, any other passes unchanged.
std::shared_ptr<RemoteConfigService> MakePlatformRemoteConfigService(const std::string& source) {
    return std::make_shared<LocalRemoteConfigService>(
        source.empty() ? LocalRemoteConfigService::DefaultSource() : source);
}

}  // namespace platform
