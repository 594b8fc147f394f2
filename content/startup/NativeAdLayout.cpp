#include "content/startup/NativeAdLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "kit/ads/AdNativeObject.h"

namespace content {

namespace {

constexpr float kPad = 8;
constexpr float kAdHeader = 22;
constexpr float kIcon = 48;
constexpr float kAction = 40;
constexpr float kInfoRow = 18;
constexpr float kGap = 4;

// The part spans from (left, top) to (right, bottom) units in from the edges of the box that
// the fractions (x0, y0)-(x1, y1) of the view mark.
struct Box {
    float x0, y0, x1, y1;
    float left, top, right, bottom;
};

void Place(engine::GameObject* part, const Box& box) {
    auto* rect = part ? part->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    rect->anchorMin = {box.x0, box.y0};
    rect->anchorMax = {box.x1, box.y1};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {-(box.left + box.right), -(box.top + box.bottom)};
    rect->anchoredPosition = {(box.left - box.right) / 2, (box.top - box.bottom) / 2};
}

template <typename Part>
engine::GameObject* ObjectOf(const engine::Ref<Part>& part) {
    return part ? part->gameObject() : nullptr;
}

// A band `height` tall whose bottom is `above` units over the view's bottom, between `left` and `right`.
Box Above(float above, float height, float x0 = 0, float x1 = 1, float left = kPad, float right = kPad) {
    return {x0, 1, x1, 1, left, -(above + height), right, above};
}

}  // namespace

void NativeAdLayout::LateUpdate() {
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Rect own = rect->rect();
    const engine::Vector2 size{own.width, own.height};
    if (size.x == _arrangedFor.x && size.y == _arrangedFor.y) return;
    Arrange(size);
}

void NativeAdLayout::Arrange(engine::Vector2 size) {
    _arrangedFor = size;
    auto* ad = gameObject()->GetComponent<ZELK::AdNativeObject>();
    if (!ad) return;
    const bool wide = size.y > 0 && size.x >= kWideFrom * size.y;

    // Header, icon, headline and advertiser, the same in every place.
    Place(gameObject()->FindChild("sponsored"), {0, 0, 0.6f, 0, kPad, 2, 0, -(2 + kAdHeader - 4)});
    Place(ObjectOf(ad->adChoice), {1, 0, 1, 0, -(kPad + kAdHeader - 4), 2, kPad, -(kAdHeader - 2)});
    Place(ObjectOf(ad->adIcon), {0, 0, 0, 0, kPad, kAdHeader + 4, -(kPad + kIcon), -(kAdHeader + 4 + kIcon)});
    const float beside = kPad + kIcon + kPad;
    Place(ObjectOf(ad->headLine), {0, 0, 1, 0, beside, kAdHeader + 2, kPad, -(kAdHeader + 2 + 26)});
    Place(ObjectOf(ad->advertiser), {0, 0, 1, 0, beside, kAdHeader + 28, kPad, -(kAdHeader + 28 + 20)});

    // The call to action along the bottom, its picture under it.
    const Box action = Above(kPad, kAction);
    Place(ObjectOf(ad->callToAction), action);
    Place(gameObject()->FindChild("callToActionBackground"), action);

    const float top = kAdHeader + 4 + kIcon + kGap;
    const float infoAbove = kPad + kAction + kGap;
    engine::GameObject* images = ad->adBGManager();
    if (wide) {
        // The images reach a little past the middle, so that a tap there lands on the ad.
        Place(images, {0, 0, 0.5f, 1, kPad, top, -kGap / 2, infoAbove});
        Place(ObjectOf(ad->body), {0.5f, 0, 1, 1, kGap, top, kPad, infoAbove + kInfoRow + kGap});
        Place(ObjectOf(ad->price), Above(infoAbove, kInfoRow, 0.5f, 0.75f, kGap, kGap / 2));
        Place(ObjectOf(ad->store), Above(infoAbove, kInfoRow, 0.75f, 1, kGap / 2, kPad));
    } else {
        constexpr float kBody = 36;
        const float bodyAbove = infoAbove + kInfoRow + kGap;
        Place(images, {0, 0, 1, 1, kPad, top, kPad, bodyAbove + kBody + kGap});
        Place(ObjectOf(ad->body), Above(bodyAbove, kBody));
        Place(ObjectOf(ad->price), Above(infoAbove, kInfoRow, 0, 0.5f, kPad, kGap / 2));
        Place(ObjectOf(ad->store), Above(infoAbove, kInfoRow, 0.5f, 1, kGap / 2, kPad));
    }
}

}  // namespace content
