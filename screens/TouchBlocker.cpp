/*
 * Drives one canvas group's alpha and raycast blocking together from pointer down and up, starting
 * in the released state.
 */
#include "screens/TouchBlocker.h"

namespace game {

void TouchBlocker::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    Block(false);
}

void TouchBlocker::OnPointerDown(engine::PointerEventData&) {
    Block(true);
}

void TouchBlocker::OnPointerUp(engine::PointerEventData&) {
    Block(false);
}

void TouchBlocker::Block(bool isBlocking) {
    // An element without the group ignores presses.
    if (!canvasGroup) return;
    canvasGroup->alpha = isBlocking ? 1.f : 0.f;
    canvasGroup->blocksRaycasts = isBlocking;
}

}  // namespace game
