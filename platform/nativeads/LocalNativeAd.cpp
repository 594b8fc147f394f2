/*
 * Turns registered view objects into sources of clicks and impressions. The callbacks put on each
 * click area share one Tracking record, so the once-only flags hold for the whole ad, and they
 * keep working after the ad object is gone. The loader is held weakly; once it is gone, its events
 * are skipped.
 */
#include "platform/nativeads/LocalNativeAd.h"

#include <string_view>
#include <utility>

#include "engine/app/Application.h"
#include "platform/nativeads/LocalNativeAdClickArea.h"

namespace platform {

LocalNativeAd::LocalNativeAd(NativeAdContent content, std::shared_ptr<NativeAdLoader> loader,
                             std::string link)
    : NativeAd(std::move(content)),
      _tracking(std::make_shared<Tracking>(Tracking{loader, std::move(link)})) {}

void LocalNativeAd::RegisterImages(const std::vector<engine::GameObject*>& objects) {
    for (engine::GameObject* object : objects) {
        if (object) Track(*object);
    }
}

bool LocalNativeAd::RegisterPart(NativeAdPart, engine::GameObject* object) {
    if (!object) return false;
    Track(*object);
    return true;
}

void LocalNativeAd::Track(engine::GameObject& object) {
    auto* area = object.GetComponent<LocalNativeAdClickArea>();
    if (!area) area = object.AddComponent<LocalNativeAdClickArea>();
    // The object now belongs to this ad, whatever ad it showed before.
    area->onClick = [tracking = _tracking] {
        if (auto loader = tracking->loader.lock()) loader->clicked.Invoke(loader.get());
        // Each click raises the event above, but just the first goes on to the link, and it uses
        // up that chance even if the link is not https.
        if (std::exchange(tracking->opened, true)) return;
        if (std::string_view(tracking->link).starts_with("https://"))
            engine::Application::OpenURL(tracking->link);
    };
    area->onShown = [tracking = _tracking] {
        // With an icon and a headline both shown, the second finds the flag set and reports
        // nothing.
        if (std::exchange(tracking->impressed, true)) return;
        if (auto loader = tracking->loader.lock()) loader->impression.Invoke(loader.get());
    };
}

}  // namespace platform
