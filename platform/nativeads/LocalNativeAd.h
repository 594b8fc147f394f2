#pragma once
// LocalNativeAd: a native house ad of the local network. Registering a view object puts a
// click area on it; a click reaches the loader's clicked event, and the first opens the house
// ad's link; the first time a registered object is on screen the loader reports the impression.
#include <memory>
#include <string>
#include <vector>

#include "platform/nativeads/NativeAd.h"
#include "platform/nativeads/NativeAdLoader.h"

namespace platform {

class LocalNativeAd : public NativeAd {
  public:
    LocalNativeAd(NativeAdContent content, std::shared_ptr<NativeAdLoader> loader, std::string link);

    void RegisterImages(const std::vector<engine::GameObject*>& objects) override;
    bool RegisterPart(NativeAdPart part, engine::GameObject* object) override;

  private:
    struct Tracking {
        std::weak_ptr<NativeAdLoader> loader;
        std::string link;
        bool impressed = false;
        bool opened = false;
    };
    void Track(engine::GameObject& object);

    std::shared_ptr<Tracking> _tracking;
};

}  // namespace platform
