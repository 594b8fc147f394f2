#pragma once
// NativeAdView: the native-ad view template ("item_ad") from which the ad layer makes one view
// per native slot. Its NativeAdLayout arranges the parts for whatever place the view is moved
// into: the bottom of the language pop-up or an entry of a weapon list, wide or tall.
// Every part has a click area, which the view sizes once it is shown.
#include "engine/core/GameObject.h"
#include "kit/ads/AdNativeObject.h"

namespace content {

// The template, inactive, as the last child of `parent`; the copies start hidden too.
ZELK::AdNativeObject* BuildNativeAdView(engine::GameObject* parent);

}  // namespace content
