#pragma once
// EventSystem: turns the primary pointer into pointer events on the UI. Every frame, after
// input is read, a press goes to the top-most element under the pointer (pointer down), its
// release goes back to the pressed element (pointer up) and, when press and release land on
// the same element, becomes a click. A press that moves past pixelDragThreshold becomes a
// drag of the nearest drag handler, which cancels the click of another element (scrolling a
// list does not press its entries); that drag handler is told of each press too (a press stops
// a coasting list). The mouse wheel, turned over an element, goes to the nearest scroll
// handler. Canvases and colliders start the event system when they wake, so a scene with UI
// needs nothing more.
//
// What the pointer hits: graphics with raycastTarget set, active and enabled, inside every
// mask above them, not under a canvas group that lets rays through; and enabled 2D box
// colliders on active objects. Higher canvases come first, and inside a canvas later-drawn
// elements (later siblings, children over parents) come first. Colliders outside any canvas
// lie below every canvas.
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem : public EngineService {
  public:
    // Brings up the input state it reads.
    EventSystem();
    // After input has been read for the frame.
    int order() const override { return -50; }
    // The event system of the current engine.
    static EventSystem* current();

    // How far in pixels a press must move to become a drag.
    float pixelDragThreshold = 10;

    // Every element under `screenPoint` that the pointer can hit, top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // Whether the primary pointer is over any element the pointer can hit.
    bool IsPointerOverGameObject() const;

    // Whether a tap on the centre of `object` would land on it (or inside it), not on
    // something above it.
    bool Reaches(GameObject& object) const;
    // In the frame the back key went down with no back control shown to take it (see Button's
    // answersBack): what the back key means there is the screens' to say (on a home screen,
    // leaving the app).
    bool backUnanswered() const { return _backUnanswered; }

    // Sends this frame's pointer events, and the back key to a back control a tap would reach.
    void BeginFrame() override;

  private:
    void Press();
    void Move();
    void Release();
    GameObject* TopHit() const;
    bool PressBack();

    PointerEventData _data;
    Ref<GameObject> _press;
    Ref<GameObject> _drag;
    bool _eligibleForClick = false;
    bool _backUnanswered = false;
};

}  // namespace engine
