/*
 * Registers the desktop implementations of the platform services with platform::Services and gives
 * the host a few controls over them. ProvideLocalServices builds one ad network and passes the
 * same instance to the mediation and native-ad services, so SetAdFill acts on the network both
 * were made with. The controls keep no state here: they look their service up by type when called,
 * so they have an effect only after ProvideLocalServices has run.
 */
#include "hosts/session/LocalServices.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/core/World.h"
#include "platform/Services.h"
#include "platform/admediation/LocalAdMediationService.h"
#include "platform/admediation/LocalAdNetwork.h"
#include "platform/admediation/LocalAdOverlay.h"
#include "platform/analytics/LocalAnalyticsService.h"
#include "platform/attribution/LocalAttributionService.h"
#include "platform/device/DesktopDeviceBridge.h"
#include "platform/nativeads/LocalNativeAdService.h"
#include "platform/remote/PlatformRemoteConfig.h"
#include "platform/review/LocalReviewService.h"
#include "platform/social/LocalSocialService.h"

namespace hosts {

namespace {

// A variable set to nothing counts as unset, so both settings fall back to their defaults in that
// case. The value is copied because the text getenv returns may change with a later change to the
// environment.
std::optional<std::string> Setting(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// Only a file named by the setting gets the setting's name in its error. A failure to load the
// shipped configuration passes through as it was thrown.
platform::LocalAdNetworkConfig AdNetworkConfig() {
    auto file = Setting("GUNSIM_AD_NETWORK");
    if (!file) return platform::LocalAdNetworkConfig::Load();
    try {
        return platform::LocalAdNetworkConfig::Load(std::filesystem::path(*file));
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("GUNSIM_AD_NETWORK: ") + error.what());
    }
}

}  // namespace

std::shared_ptr<platform::RemoteConfigService> MakeRemoteConfigService() {
    return platform::MakePlatformRemoteConfigService(Setting("GUNSIM_REMOTE_CONFIG").value_or(""));
}

void ProvideLocalServices(const std::filesystem::path& dataDir) {
    using platform::Services;
    // Read first: a bad file starts nothing.
    auto network = std::make_shared<platform::LocalAdNetwork>(AdNetworkConfig());
    Services::Provide<platform::RemoteConfigService>(MakeRemoteConfigService());
    Services::Provide<platform::AnalyticsService>(std::make_shared<platform::LocalAnalyticsService>(dataDir));
    Services::Provide<platform::AttributionService>(
        std::make_shared<platform::LocalAttributionService>(dataDir));
    Services::Provide<platform::ReviewService>(std::make_shared<platform::LocalReviewService>(dataDir));
    Services::Provide<platform::SocialService>(std::make_shared<platform::LocalSocialService>(dataDir));
    Services::Provide<platform::DeviceBridge>(std::make_shared<platform::DesktopDeviceBridge>());

    // Registered under its concrete type as well, which is how SetAdFill finds it.
    Services::Provide<platform::LocalAdNetwork>(network);
    Services::Provide<platform::AdMediationService>(
        std::make_shared<platform::LocalAdMediationService>(network));
    // One object under two types: the interface for the app, and the concrete class for
    // SetAppForeground, which needs ReportAppState. Two separate objects would leave the one the
    // app uses unaware of focus changes.
    auto native = std::make_shared<platform::LocalNativeAdService>(network);
    Services::Provide<platform::NativeAdService>(native);
    Services::Provide<platform::LocalNativeAdService>(native);
}

void SetAppForeground(bool foreground) {
    if (auto native = platform::Services::Find<platform::LocalNativeAdService>()) {
        native->ReportAppState(foreground ? platform::AppState::Foreground : platform::AppState::Background);
    }
}

// False also when no bridge is registered or the bridge is of another kind, since dynamic_cast
// gives nullptr for both.
bool TorchIsOn() {
    auto bridge = platform::Services::Find<platform::DeviceBridge>();
    auto* desktop = dynamic_cast<platform::DesktopDeviceBridge*>(bridge.get());
    return desktop && desktop->torchOn();
}

void SetRumble(std::function<void(std::chrono::milliseconds)> rumble) {
    auto bridge = platform::Services::Find<platform::DeviceBridge>();
    if (auto* desktop = dynamic_cast<platform::DesktopDeviceBridge*>(bridge.get()))
        desktop->setRumble(std::move(rumble));
}

void SetAdFill(bool fill) {
    if (auto network = platform::Services::Find<platform::LocalAdNetwork>()) network->SetFillOverride(fill);
}

// Searched for on each call, and the caller does not own the result: ask again rather than keep
// the pointer across frames.
platform::LocalAdOverlay* ShownFullScreenAd() {
    return engine::FindObjectOfType<platform::LocalAdOverlay>();
}

}  // namespace hosts
