/*
 * Every change of value passes through Store, which limits it, refreshes the fill and tells the
 * caller whether it changed, so that only setValue notifies. Pointer input becomes a fraction of
 * the slider's screen width and then takes the same path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Layout.h"

namespace engine {

void Slider::setValue(float value) {
    if (Store(value)) onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    Store(value);
}

bool Slider::Store(float value) {
    // std::clamp needs its bounds in order, while the range may run backwards: with minValue 10
    // and maxValue 0, a value of 7 is kept and normalizedValue gives -3 / -10 = 0.3.
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    float next = std::clamp(value, low, high);
    if (wholeNumbers) next = std::round(next);
    bool changed = next != _value;
    _value = next;
    // Done even for an equal value, since the range may have changed since the last call.
    UpdateFill();
    return changed;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return Clamp01((_value - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float fraction) {
    setValue(Lerp(minValue, maxValue, fraction));
}

void Slider::UpdateFill() {
    if (!fillRect) return;
    fillRect->anchorMin.x = 0;
    fillRect->anchorMax.x = normalizedValue();
}

void Slider::OnEnable() {
    UpdateFill();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    SetFromPointer(eventData);
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    if (!IsInteractable()) return;
    Rect area = Layout::ScreenRect(*transform());
    // An area without width would make the division below meaningless.
    if (area.width <= 0) return;
    setNormalizedValue((eventData.position.x - area.x) / area.width);
}

}  // namespace engine
