/*
 * Logs each call and finishes Init inside the call itself.
 */
#include "platform/social/LocalSocialService.h"

namespace platform {

LocalSocialService::LocalSocialService(const std::filesystem::path& dataDirectory)
    : _file(dataDirectory / "social.jsonl") {}

void LocalSocialService::Init(std::function<void()> onInitComplete) {
    _file.Append({{"call", "init"}});
    // Set before the callback, which may ask IsInitialized.
    _initialized = true;
    if (onInitComplete) onInitComplete();
}

void LocalSocialService::ActivateApp() {
    _file.Append({{"call", "activate_app"}});
}

}  // namespace platform
