#pragma once
// FakeAdMediation: an ad mediation library for the screen tests. It records what the facade
// asks of it and keeps the callbacks, so that a test can answer as the SDKs would: an
// interstitial closing, a rewarded video watched, a native view arriving for a slot.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/ads/AdMHighFather.h"
#include "kit/ads/AdNativeObject.h"

namespace gunsim::test {

class FakeAdMediation : public ZELK::AdMHighFather {
  public:
    struct NativeRequest {
        int slot;
        NativeViewCallback callback;
    };

    OffAdPositions& getOffAdPosition() override { return _offAdPosition; }
    void Init(std::function<void()> onInitDone) override {
        if (onInitDone) onInitDone();
    }
    AdMHighFather& AssignClickCallBack(std::function<void()>, ZELK::AD_TYPE) override { return *this; }
    AdMHighFather& setOffAdPosition(bool isOff, const std::vector<ZELK::AD_TYPE>& types) override {
        for (ZELK::AD_TYPE type : types)
            _offAdPosition[static_cast<int>(type)] = isOff;
        return *this;
    }
    AdMHighFather& SetAdNativeKeepReload(int, bool) override { return *this; }
    void InitializeBannerAdsAsync() override {}
    void LoadNativeADsAsync(std::vector<int>) override {}
    void LoadNativeADsAsync(NativeLoadCallback, std::vector<int>) override {}
    void ShowBanner() override { ++bannerShows; }
    void DestroyBanner() override {}
    void ShowInterstitial(InterCallback callback, bool showNoAds) override {
        interstitials.push_back({std::move(callback), showNoAds});
    }
    void ShowRewardVideo(RewardCallback callback, bool showNoAds) override {
        rewarded.push_back({std::move(callback), showNoAds});
    }
    void ShowAdOpen(int, bool, OpenAdCallback) override {}
    void ShowAdOpen(OpenAdCallback) override {}
    void LoadAdResume() override {}
    void ShowNativeAsync(int ID, NativeViewCallback callBack) override {
        natives.push_back({ID, std::move(callBack)});
    }
    void HideNativeAsync(int, NativeViewCallback) override {}
    bool InterstitialIsLoaded() override { return true; }
    bool VideoRewardIsLoaded() override { return true; }
    bool AdsOpenIsLoaded(int) override { return true; }
    bool NativeAdLoaded(int) override { return true; }
    bool CheckInternetConnection() override { return true; }

    // The slots asked for so far, in order.
    std::vector<int> nativeSlots() const {
        std::vector<int> slots;
        for (const auto& request : natives)
            slots.push_back(request.slot);
        return slots;
    }

    int bannerShows = 0;
    std::vector<std::pair<InterCallback, bool>> interstitials;
    std::vector<std::pair<RewardCallback, bool>> rewarded;
    std::vector<NativeRequest> natives;
};

}  // namespace gunsim::test
