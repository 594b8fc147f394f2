#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIRegistry.h"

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

void ScrollRect::LiveChanged(bool live) {
    UIRegistry::Current().Track(this, live);
}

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
    float wantedTop = frame.view.y - (1 - Clamp01(position)) * range;
    MoveBy({0, wantedTop - frame.shown.y});
    _velocity = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    _dragging = true;
    _velocity = {};
    if (content) _previous = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    MoveBy(eventData.delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!content) return;
    _velocity = {};
    const Vector2 scale = Layout::Place(*content.get()).scale;
    // A notch up shows what is above: the content moves down the screen (and right for x).
    const Vector2 offset = eventData.scrollDelta * scrollSensitivity;
    MoveBy({-offset.x * scale.x, offset.y * scale.y});
    _previous = content->anchoredPosition;
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    const Vector2 now = content->anchoredPosition;
    if (_dragging) {
        // The speed of the last frames, smoothed so that one uneven frame does not decide a fling.
        const Vector2 speed = (now - _previous) * (1 / dt);
        const float weight = std::min(1.f, dt * 10);
        _velocity = _velocity + (speed - _velocity) * weight;
    } else if (inertia && !(_velocity == Vector2{})) {
        const Vector2 scale = Layout::Place(*content.get()).scale;
        const Vector2 step = _velocity * dt;
        MoveBy({step.x * scale.x, step.y * scale.y});
        // An end of the content was reached on an axis that moved less than asked: it stops there.
        const Vector2 moved = content->anchoredPosition - now;
        if (std::abs(moved.x - step.x) > 1e-3f) _velocity.x = 0;
        if (std::abs(moved.y - step.y) > 1e-3f) _velocity.y = 0;
        _velocity = _velocity * std::pow(decelerationRate, dt);
        if (_velocity.magnitude() < 1) _velocity = {};
    } else {
        _velocity = {};
    }
    _previous = content->anchoredPosition;
}

}  // namespace engine
