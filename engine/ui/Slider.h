#pragma once
// Slider: a value in a range, shown by a fill rectangle that spans the slider's area from its
// left edge up to the value, and set by pressing or dragging along the slider. A new value is
// limited to the range (and rounded with wholeNumbers); onValueChanged runs when it changes.
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
  public:
    // Lowest value.
    float minValue = 0;
    // Highest value.
    float maxValue = 1;
    // Whether the value snaps to whole numbers.
    bool wholeNumbers = false;
    // The rectangle stretched from the left edge of its parent to the value's place.
    Ref<RectTransform> fillRect;
    // Run with the new value whenever the value changes.
    UIEvent<float> onValueChanged;

    // The current value.
    float value() const { return _value; }
    // Sets the value, limited to the range; runs onValueChanged when it changes.
    void setValue(float value);
    // Sets the value, limited to the range, without running onValueChanged.
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    // Sets the value from a fraction of the range.
    void setNormalizedValue(float fraction);

    // Shows the value in the fill when the slider appears.
    void OnEnable() override;
    // Sets the value to the pressed place.
    void OnPointerDown(PointerEventData& eventData) override;
    // Follows the dragging pointer.
    void OnDrag(PointerEventData& eventData) override;

  private:
    // Stores the value; answers whether it changed.
    bool Store(float value);
    void UpdateFill();
    void SetFromPointer(const PointerEventData& eventData);

    float _value = 0;
};

}  // namespace engine
