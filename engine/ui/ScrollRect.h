#pragma once
// ScrollRect: a viewport over a larger content rectangle that the user drags. The content is
// a child of the viewport; dragging moves it with the pointer, kept so that it never leaves a
// gap at either end of the viewport (content shorter than the viewport stays at its top).
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public IDragHandler {
  public:
    // What scrolls.
    Ref<RectTransform> content;
    // The visible window; none means the scroll rect's own element.
    Ref<RectTransform> viewport;
    // Whether dragging scrolls across.
    bool horizontal = false;
    // Whether dragging scrolls up and down.
    bool vertical = true;

    // How far down the content is shown: 1 its top, 0 its bottom.
    float verticalNormalizedPosition() const;
    // Shows the content at a fraction of its scrollable height: 1 its top, 0 its bottom.
    void setVerticalNormalizedPosition(float position);

    // Moves the content with the pointer.
    void OnDrag(PointerEventData& eventData) override;

  private:
    // The viewport's and the content's screen rectangles and the content's pixels per unit.
    struct Frame {
        Rect view, shown;
        Vector2 scale;
    };
    Frame Measure() const;
    // Moves the content by a screen offset, then back inside the viewport's bounds.
    void MoveBy(Vector2 screenOffset);
};

}  // namespace engine
