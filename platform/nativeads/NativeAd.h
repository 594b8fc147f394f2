#pragma once
// NativeAd: one native ad delivered by the native-ad SDK: its pictures and texts, which the
// app lays out in its own view, and the registration of the view's objects, through which
// the SDK counts impressions and clicks.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Texture2D.h"
#include "platform/nativeads/NativeAdPart.h"

namespace platform {

// Every picture may be missing and every text may be empty.
struct NativeAdContent {
    std::vector<std::shared_ptr<engine::Texture2D>> images;
    std::shared_ptr<engine::Texture2D> icon;
    std::shared_ptr<engine::Texture2D> adChoicesLogo;
    std::string headline;
    std::string body;
    std::string callToAction;
    std::string advertiser;
    std::string price;
    std::string store;
};

class NativeAd {
  public:
    explicit NativeAd(NativeAdContent content) : _content(std::move(content)) {}
    virtual ~NativeAd() = default;
    NativeAd(const NativeAd&) = delete;
    NativeAd& operator=(const NativeAd&) = delete;

    const NativeAdContent& content() const { return _content; }

    // The objects that show the images, one per image.
    virtual void RegisterImages(const std::vector<engine::GameObject*>& objects) = 0;
    // The object that shows one part; false when the SDK refuses it.
    virtual bool RegisterPart(NativeAdPart part, engine::GameObject* object) = 0;

  private:
    NativeAdContent _content;
};

}  // namespace platform
