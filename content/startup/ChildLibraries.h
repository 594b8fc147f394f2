#pragma once
// ChildLibraries: the kit's master library and, below it in start-up order, its child
// libraries: the remote configuration and analytics (FireBaseManager), then the ad mediation
// (AdMHighFather_AppLovin, with the ad facade AdManager on the same object). The ad settings
// (SDK key, unit IDs, unit lists, paid-impression event) and the attribution tokens are those
// of the shipped kit record "ZELK_Data".
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kit/ads/AdNativeObject.h"
#include "kit/root/MasterLib.h"

namespace content {

struct ChildLibraries {
    ZELK::MasterLib* masterLib = nullptr;
    // The child-library objects in start-up order.
    std::vector<engine::Ref<engine::GameObject>> childLibs;
};

// Adds the master library as the last child of `kitRoot`. The ad layer shows `noAdNotice` when
// it has no ad, and makes its native views from `nativeAdView`.
ChildLibraries BuildChildLibraries(engine::GameObject* kitRoot, engine::GameObject* noAdNotice,
                                   ZELK::AdNativeObject* nativeAdView);

}  // namespace content
