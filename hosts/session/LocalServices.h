#pragma once
// The working local implementations of every platform service, as the app uses them on this
// machine, and the host-side controls over them. Settings from the environment:
//   GUNSIM_REMOTE_CONFIG    a file path or an http(s) address of the remote-configuration
//                           document (default: the document shipped in assets/)
//   GUNSIM_AD_NETWORK       a file path of the local ad network's configuration (default: the
//                           shipped "ads/local_ad_network")
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace platform {
class LocalAdOverlay;
class RemoteConfigService;
}  // namespace platform

namespace hosts {

// Throws std::runtime_error, naming the setting, when GUNSIM_AD_NETWORK names a file that is
// missing or malformed.
void ProvideLocalServices(const std::filesystem::path& dataDir);

// The remote configuration of this build (MakePlatformRemoteConfigService) reading
// GUNSIM_REMOTE_CONFIG, which the browser's page sets from its query string; unset or empty,
// the platform's default source.
std::shared_ptr<platform::RemoteConfigService> MakeRemoteConfigService();

// The window lost (false) or regained (true) the focus: the app goes to the background or back.
void SetAppForeground(bool foreground);
// Whether the device bridge has the torch lit, for the host to draw.
bool TorchIsOn();
// Where the device bridge's vibrations go (a host's controller rumble); empty: nowhere.
void SetRumble(std::function<void(std::chrono::milliseconds)> rumble);
// Makes every ad load of the local network fill (true) or fail with no fill (false).
void SetAdFill(bool fill);
// The full-screen ad shown now, or nullptr.
platform::LocalAdOverlay* ShownFullScreenAd();

}  // namespace hosts
