#pragma once
// TouchBlocker: an overlay that shows and swallows touches while it is pressed, and is
// invisible and lets touches through otherwise.
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

class TouchBlocker : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
  public:
    // The group of the same element, found when created.
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

  private:
    void Block(bool isBlocking);
};

}  // namespace game
