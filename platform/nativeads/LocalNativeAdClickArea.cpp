/*
 * Forwards the engine's frame updates and taps to the callbacks set on the component.
 */
#include "platform/nativeads/LocalNativeAdClickArea.h"

#include <utility>

namespace platform {

void LocalNativeAdClickArea::Update() {
    // Emptied before the call, so it runs once per assignment.
    if (auto shown = std::exchange(onShown, nullptr)) shown();
}

void LocalNativeAdClickArea::OnPointerClick(engine::PointerEventData&) {
    if (onClick) onClick();
}

}  // namespace platform
