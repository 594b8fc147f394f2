#pragma once
// NativeAdService: the native-ad SDK. It builds loaders per ad unit and tells when the app
// goes to the background or comes back to the foreground (the host reports the window
// losing and regaining focus).
#include <functional>
#include <memory>
#include <string>

#include "platform/admediation/AdEvent.h"
#include "platform/nativeads/NativeAdLoader.h"

namespace platform {

enum class AppState { Background, Foreground };

// What the SDK reports when it has started; the ad layer does not read it.
struct NativeAdSdkStatus {
    bool ready = true;
};

class NativeAdService {
  public:
    virtual ~NativeAdService() = default;

    AdEvent<AppState> appStateChanged;

    // Starts the SDK; `onComplete` runs once it has started, on the main loop.
    virtual void Initialize(std::function<void(const NativeAdSdkStatus&)> onComplete) = 0;
    // A loader for native ads of the unit.
    virtual std::shared_ptr<NativeAdLoader> CreateLoader(const std::string& adUnitId) = 0;
};

}  // namespace platform
