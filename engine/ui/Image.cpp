/*
 * Sizes an image's element from its sprite.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!sprite || !rect) return;
    // With the anchors together their span is zero, so sizeDelta alone sets the size.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = {sprite->rect().width, sprite->rect().height};
}

}  // namespace engine
