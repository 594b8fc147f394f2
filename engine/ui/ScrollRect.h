#pragma once
// ScrollRect: a viewport over a larger content rectangle that the user drags. The content is
// a child of the viewport; dragging moves it with the pointer, kept so that it never leaves a
// gap at either end of the viewport (content shorter than the viewport stays at its top).
// With inertia, content let go while it moves goes on moving and slows down, as phones' lists
// do: its speed falls to decelerationRate of itself each second, and it stops at either end or
// when a press lands on it. The mouse wheel scrolls it by scrollSensitivity units a notch.
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    // What scrolls.
    Ref<RectTransform> content;
    // The visible window; none means the scroll rect's own element.
    Ref<RectTransform> viewport;
    // Whether dragging scrolls across.
    bool horizontal = false;
    // Whether dragging scrolls up and down.
    bool vertical = true;
    // Whether content let go while moving coasts.
    bool inertia = true;
    // The share of its speed that coasting content keeps after one second.
    float decelerationRate = 0.135f;
    // Content units the content moves for one notch of the mouse wheel.
    float scrollSensitivity = 60;

    // How far down the content is shown: 1 its top, 0 its bottom.
    float verticalNormalizedPosition() const;
    // Shows the content at a fraction of its scrollable height: 1 its top, 0 its bottom. Ends
    // any coasting.
    void setVerticalNormalizedPosition(float position);
    // The content's speed in content units a second (y grows down the screen).
    Vector2 velocity() const { return _velocity; }

    // A press on the list stops its coasting.
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    // Moves the content with the pointer.
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // The wheel turned over the list.
    void OnScroll(PointerEventData& eventData) override;
    // Follows the dragged content's speed, or moves coasting content on.
    void LateUpdate() override;
    // A hidden list stops where it is.
    void OnDisable() override;

  protected:
    void LiveChanged(bool live) final;

  private:
    // The viewport's and the content's screen rectangles and the content's pixels per unit.
    struct Frame {
        Rect view, shown;
        Vector2 scale;
    };
    Frame Measure() const;
    // Moves the content by a screen offset, then back inside the viewport's bounds.
    void MoveBy(Vector2 screenOffset);

    bool _dragging = false;
    Vector2 _velocity;
    // The content's anchored position at the end of the last frame.
    Vector2 _previous;
};

}  // namespace engine
