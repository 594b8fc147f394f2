/*
 * Serves one house-ad request in up to three steps, each holding a shared pointer to the loader so
 * that it outlives the wait. LoadAd waits out the latency, Deliver chooses a creative and requests
 * its pictures, and HandOver builds the ad and raises adLoaded. An unlisted unit, a refused fill
 * or a missing creative ends in failedToLoad instead. The loader must already be owned by a
 * shared_ptr when LoadAd is called, or shared_from_this throws.
 */
#include "platform/nativeads/LocalNativeAdLoader.h"

#include "engine/resources/Resources.h"
#include "platform/nativeads/LocalNativeAd.h"

namespace platform {

namespace {

std::shared_ptr<engine::Texture2D> PictureOf(const std::string& name) {
    return name.empty() ? nullptr : engine::Resources::LoadTexture(name);
}

}  // namespace

LocalNativeAdLoader::LocalNativeAdLoader(std::string adUnitId, std::shared_ptr<LocalAdNetwork> network)
    : NativeAdLoader(std::move(adUnitId)), _network(std::move(network)) {}

void LocalNativeAdLoader::LoadAd() {
    const bool known = _network->Serves(adUnitId(), "native");
    // The SDK keeps a loader while its request runs.
    LocalAdNetwork::After(
        known ? _network->config().formats.native.load_latency_ms : 0, [self = shared_from_this(), known] {
            if (known) {
                self->Deliver();
            } else {
                self->failedToLoad.Invoke(self.get(), NativeAdLoadError{"Invalid ad unit ID"});
            }
        });
}

void LocalNativeAdLoader::Deliver() {
    const LocalAdFormat& format = _network->config().formats.native;
    // NextCreative is asked only after Fills agrees, so a refused fill requests no creative.
    const LocalAdCreative* creative = _network->Fills(format) ? _network->NextCreative(format) : nullptr;
    if (!creative) {
        failedToLoad.Invoke(this, NativeAdLoadError{LocalAdNetwork::Online() ? "No fill" : "No network"});
        return;
    }
    // The ad is loaded once its pictures are, as an ad network's SDK has its creative's files in
    // before it reports the ad (where files come over the network they may still be coming).
    std::vector<engine::Resources::Wanted> pictures;
    // Empty names are skipped: a creative with an image and a logo but no icon waits for two
    // textures.
    for (const std::string* name : {&creative->image, &creative->icon, &creative->ad_choices})
        if (!name->empty()) pictures.push_back({*name, engine::ResourceKind::Texture});
    // The creative is captured as a bare pointer and must stay valid until the callback runs.
    engine::Resources::WhenReady(std::move(pictures), [self = shared_from_this(), creative] { self->HandOver(*creative); });
}

void LocalNativeAdLoader::HandOver(const LocalAdCreative& ad) {
    const LocalAdCreative* creative = &ad;
    NativeAdContent content;
    // A missing image leaves the list empty rather than holding a null entry, while a missing icon
    // or logo stays null.
    if (auto image = PictureOf(creative->image)) content.images.push_back(image);
    content.icon = PictureOf(creative->icon);
    content.adChoicesLogo = PictureOf(creative->ad_choices);
    content.headline = creative->headline;
    content.body = creative->body;
    content.callToAction = creative->call_to_action;
    content.advertiser = creative->advertiser;
    content.price = creative->price;
    content.store = creative->store;
    adLoaded.Invoke(this,
                    std::make_shared<LocalNativeAd>(std::move(content), shared_from_this(), creative->link));
}

}  // namespace platform
