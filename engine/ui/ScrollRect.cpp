/*
 * Scrolls by changing the content's anchoredPosition. Dragging and setting the normalized position
 * both go through MoveBy, which measures in screen pixels, corrects the move at the window's edges
 * and converts it to the content's units.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/Layout.h"

namespace engine {

namespace {

// The offset that brings [start, start + length) back over the window [low, low + window):
// a long span may not leave a gap at either end; a short one sits at the start.
float Correction(float start, float length, float low, float window) {
    if (length <= window) return low - start;
    // With a window from 0 to 100 and a length of 300, start may range from -200 to 0: a start of
    // 20 gives -20, and one of -250 gives 50.
    return std::clamp(start, low + window - length, low) - start;
}

}  // namespace

ScrollRect::Frame ScrollRect::Measure() const {
    const Transform& window = viewport ? *viewport.get() : *transform();
    UIPlacement placed = Layout::Place(*content.get());
    return {Layout::ScreenRect(window), placed.screenRect(), placed.scale};
}

void ScrollRect::MoveBy(Vector2 offset) {
    if (!content) return;
    Frame before = Measure();
    // The scale is a divisor below, so content scaled to nothing is left where it is.
    if (before.scale.x == 0 || before.scale.y == 0) return;
    Vector2 moved{horizontal ? offset.x : 0, vertical ? offset.y : 0};
    Rect shown{before.shown.x + moved.x, before.shown.y + moved.y, before.shown.width, before.shown.height};
    if (horizontal) moved.x += Correction(shown.x, shown.width, before.view.x, before.view.width);
    if (vertical) moved.y += Correction(shown.y, shown.height, before.view.y, before.view.height);
    content->anchoredPosition.x += moved.x / before.scale.x;
    content->anchoredPosition.y += moved.y / before.scale.y;
}

float ScrollRect::verticalNormalizedPosition() const {
    if (!content) return 1;
    Frame frame = Measure();
    float range = frame.shown.height - frame.view.height;
    if (range <= 0) return 1;
    // Content 300 high in a window of 100 has a range of 200; with its top 50 above the window's,
    // this gives 1 - 50 / 200 = 0.75.
    return Clamp01(1 - (frame.view.y - frame.shown.y) / range);
}

void ScrollRect::setVerticalNormalizedPosition(float position) {
    if (!content) return;
    Frame frame = Measure();
    float range = std::max(0.f, frame.shown.height - frame.view.height);
    // The inverse of the getter: 0.75 with a range of 200 puts the content's top 50 above the
    // window's.
    float wantedTop = frame.view.y - (1 - Clamp01(position)) * range;
    MoveBy({0, wantedTop - frame.shown.y});
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    MoveBy(eventData.delta);
}

}  // namespace engine
