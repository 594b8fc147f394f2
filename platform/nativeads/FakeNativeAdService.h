#pragma once
// FakeNativeAdService: a native-ad SDK whose every event a test raises. It keeps every loader
// it built; the test completes the start, delivers ads, failures, impressions and clicks
// through the loaders, and raises app-state changes:
//
//     sdk->LastLoader("native-0")->Deliver(std::make_shared<platform::FakeNativeAd>(content));
//     sdk->appStateChanged.Invoke(platform::AppState::Foreground);
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/nativeads/NativeAdService.h"

namespace platform {

class FakeNativeAdLoader : public NativeAdLoader {
  public:
    using NativeAdLoader::NativeAdLoader;
    void LoadAd() override { ++_loadCount; }

    void Deliver(std::shared_ptr<NativeAd> ad) { adLoaded.Invoke(this, std::move(ad)); }
    void Fail(std::string message) { failedToLoad.Invoke(this, NativeAdLoadError{std::move(message)}); }
    void Impress() { impression.Invoke(this); }
    void Click() { clicked.Invoke(this); }

    int loadCount() const { return _loadCount; }

  private:
    int _loadCount = 0;
};

// A native ad whose registrations succeed unless the test refuses a part.
class FakeNativeAd : public NativeAd {
  public:
    using NativeAd::NativeAd;
    void RegisterImages(const std::vector<engine::GameObject*>& objects) override { _images = objects; }
    bool RegisterPart(NativeAdPart part, engine::GameObject* object) override;

    void RefuseRegistration(NativeAdPart part) { _refused.insert(part); }
    // The object registered for the part, or nullptr.
    engine::GameObject* registered(NativeAdPart part) const;
    const std::vector<engine::GameObject*>& registeredImages() const { return _images; }

  private:
    std::set<NativeAdPart> _refused;
    std::map<NativeAdPart, engine::GameObject*> _parts;
    std::vector<engine::GameObject*> _images;
};

class FakeNativeAdService : public NativeAdService {
  public:
    void Initialize(std::function<void(const NativeAdSdkStatus&)> onComplete) override;
    std::shared_ptr<NativeAdLoader> CreateLoader(const std::string& adUnitId) override;

    // Runs the completion handed to Initialize; throws std::logic_error when none waits.
    void CompleteInitialization();
    int initializeCount() const { return _initializeCount; }

    // Every loader built, oldest first.
    const std::vector<std::shared_ptr<FakeNativeAdLoader>>& loaders() const { return _loaders; }
    // The newest loader of the unit; throws std::logic_error when there is none.
    FakeNativeAdLoader* LastLoader(const std::string& adUnitId) const;
    // How many loaders of the unit have started a load.
    int requestCount(const std::string& adUnitId) const;

  private:
    std::function<void(const NativeAdSdkStatus&)> _pendingInit;
    int _initializeCount = 0;
    std::vector<std::shared_ptr<FakeNativeAdLoader>> _loaders;
};

}  // namespace platform
