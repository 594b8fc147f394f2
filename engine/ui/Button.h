#pragma once
// Button: a control that runs onClick when a press begins and ends on it while it is
// interactable. A button marked answersBack is its screen's back or close control: the back
// key (Escape, a phone's or a browser's back) presses it while a tap on it would reach it.
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  public:
    // Run on each click.
    UIEvent<> onClick;
    // Pressed by the back key (see EventSystem).
    bool answersBack = false;

    // Runs onClick when the button is interactable.
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
