/*
 * Scales the free side of an image by the same factor as its fixed side.
 */
#include "screens/IconSize.h"

#include "engine/ui/RectTransform.h"

namespace game {

namespace {

void Resize(engine::Image& image, float width, float height) {
    engine::RectTransform* rect = image.rectTransform();
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

}  // namespace

void FitIconToWidth(engine::Image& image, float width) {
    // The sprite's width is the divisor below, so a zero width is refused too.
    if (!image.sprite || image.sprite->rect().width <= 0) return;
    const engine::Rect& pixels = image.sprite->rect();
    // A 200 by 100 sprite at width 400 gets the height 100 * (400 / 200) = 200.
    Resize(image, width, pixels.height * (width / pixels.width));
}

void FitIconToHeight(engine::Image& image, float height) {
    if (!image.sprite || image.sprite->rect().height <= 0) return;
    const engine::Rect& pixels = image.sprite->rect();
    Resize(image, pixels.width * (height / pixels.height), height);
}

}  // namespace game
