#pragma once
// LocalNativeAdClickArea: what the local network puts on each object registered with one of
// its native ads. A tap on the object (its 2D box collider, under a camera canvas) is a click
// of the ad; the first frame in which a registered object is on screen counts the impression.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace platform {

class LocalNativeAdClickArea : public engine::Component, public engine::IPointerClickHandler {
  public:
    std::function<void()> onClick;
    std::function<void()> onShown;

    void Update() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace platform
