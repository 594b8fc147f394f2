#pragma once
// Button: a control that runs onClick when a press begins and ends on it while it is
// interactable.
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  public:
    // Run on each click.
    UIEvent<> onClick;

    // Runs onClick when the button is interactable.
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
