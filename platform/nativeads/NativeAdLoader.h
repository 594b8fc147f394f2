#pragma once
// NativeAdLoader: asks the native-ad SDK for native ads of one unit. Each event names the
// loader that raised it, so that a listener can match arrivals to its own requests.
#include <memory>
#include <string>

#include "platform/admediation/AdEvent.h"
#include "platform/nativeads/NativeAd.h"

namespace platform {

struct NativeAdLoadError {
    std::string message;
};

class NativeAdLoader {
  public:
    explicit NativeAdLoader(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}
    virtual ~NativeAdLoader() = default;
    NativeAdLoader(const NativeAdLoader&) = delete;
    NativeAdLoader& operator=(const NativeAdLoader&) = delete;

    const std::string& adUnitId() const { return _adUnitId; }

    AdEvent<NativeAdLoader*, std::shared_ptr<NativeAd>> adLoaded;
    AdEvent<NativeAdLoader*, NativeAdLoadError> failedToLoad;
    AdEvent<NativeAdLoader*> impression;
    AdEvent<NativeAdLoader*> clicked;

    // Starts one load with the default request; the outcome arrives as an event.
    virtual void LoadAd() = 0;

  private:
    std::string _adUnitId;
};

}  // namespace platform
