#pragma once
// MakePlatformRemoteConfigService: the remote configuration of the platform this build is for,
// reading `source`, or its own default source when `source` is empty. On the desktop that is
// LocalRemoteConfigService (default: the shipped document), in the browser
// WebRemoteConfigService (default: remote_config.json next to the page).
#include <memory>
#include <string>

#include "platform/remote/RemoteConfigService.h"

namespace platform {

std::shared_ptr<RemoteConfigService> MakePlatformRemoteConfigService(const std::string& source);

}  // namespace platform
