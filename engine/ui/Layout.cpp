/*
 * Turns transforms into placements: an origin and scale on the screen plus a box in the element's
 * own units. Place climbs to the root through ResolveChain, then Resolve works back down, letting
 * Compute derive a memo from its parent's. A memo is reused while its inputs, its parent and the
 * parent's stamp are unchanged, so a change reaches descendants when they are next resolved.
 * Inside a ReadPass, a memo already confirmed is returned without that check.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

Rect UIPlacement::screenRect() const {
    Vector2 a = ToScreen({local.x, local.y});
    Vector2 b = ToScreen({local.xMax(), local.yMax()});
    // A negative scale mirrors the element; its screen rectangle stays the same box.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vector2 UIPlacement::ToScreen(Vector2 point) const {
    return {origin.x + scale.x * point.x, origin.y + scale.y * point.y};
}

namespace {

// The placement stamps are unique for the run; read-only passes count on from 1 (0: none).
std::uint64_t nextStamp = 1;
std::uint64_t currentPass = 0;
std::uint64_t nextPass = 1;

Vector2 Scaled(Vector2 a, Vector3 scale) {
    return {a.x * scale.x, a.y * scale.y};
}

UIPlacement FromMemo(const LayoutMemo& memo) {
    return {memo.origin, memo.scale, memo.local};
}

// The object's canvas as GetComponent<Canvas> finds it, looked for again only when the object's
// components changed or the one found is being destroyed.
const Canvas* CanvasOn(const Transform& transform, LayoutMemo& memo) {
    const GameObject& object = *transform.gameObject();
    auto* known = static_cast<const Canvas*>(memo.canvas);
    // canvasKnown keeps "none found" apart from "not searched yet", so objects without a canvas
    // skip the search too.
    if (!memo.canvasKnown || memo.componentsVersion != object.componentsVersion() ||
        (known && known->lifecycle().destroyed)) {
        memo.canvas = object.GetComponent<Canvas>();
        memo.componentsVersion = object.componentsVersion();
        memo.canvasKnown = true;
    }
    return static_cast<const Canvas*>(memo.canvas);
}

void ReadInputs(const Transform& transform, const Canvas* canvas, float (&inputs)[18], bool isRect) {
    const auto* element = isRect ? static_cast<const RectTransform*>(&transform) : nullptr;
    Vector2 anchorMin = element ? element->anchorMin : Vector2{};
    Vector2 anchorMax = element ? element->anchorMax : Vector2{};
    Vector2 pivot = element ? element->pivot : Vector2{0.5f, 0.5f};
    Vector2 anchored = element ? element->anchoredPosition : Vector2{};
    Vector2 sizeDelta = element ? element->sizeDelta : Vector2{};
    // Holds what Compute reads besides the parent's placement and canvasAbove; a value left out
    // could change without the memo being redone. Compute takes the screen size back from slots 14
    // and 15, so the order matters. A missing canvas is stored as mode -1, which no RenderMode
    // has.
    const float values[18] = {transform.localPosition.x,
                              transform.localPosition.y,
                              transform.localScale.x,
                              transform.localScale.y,
                              anchorMin.x,
                              anchorMin.y,
                              anchorMax.x,
                              anchorMax.y,
                              pivot.x,
                              pivot.y,
                              anchored.x,
                              anchored.y,
                              sizeDelta.x,
                              sizeDelta.y,
                              static_cast<float>(Screen::width()),
                              static_cast<float>(Screen::height()),
                              canvas ? static_cast<float>(canvas->renderMode) : -1.f,
                              canvas ? canvas->scaleFactor : 0.f};
    std::memcpy(inputs, values, sizeof values);
}

// The placement itself, from the parent's (nullptr: the screen, one unit per pixel).
void Compute(const Transform& transform, const UIPlacement* parent, const Canvas* canvas, bool canvasAbove,
             LayoutMemo& memo) {
    const float* in = memo.inputs;
    const Vector2 screen{in[14], in[15]};
    auto* element = memo.isRect ? static_cast<const RectTransform*>(&transform) : nullptr;
    if (canvas && canvas->renderMode != RenderMode::WorldSpace && !canvasAbove) {
        // A root canvas in a screen-space mode covers the screen.
        Vector2 pivot = element ? element->pivot : Vector2{0.5f, 0.5f};
        // A zero or negative factor falls back to 1, which avoids a division by zero below.
        float factor = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.f;
        // On a 1920x1080 screen with factor 2 and a centred pivot, size is 960x540, origin (960,
        // 540) and local starts at (-480, -270), so the corners map to (0, 0) and (1920, 1080).
        Vector2 size = screen * (1.f / factor);
        memo.origin = {pivot.x * screen.x, pivot.y * screen.y};
        memo.scale = {factor, factor};
        memo.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        return;
    }
    const UIPlacement around = parent ? *parent : UIPlacement{{0, 0}, {1, 1}, {0, 0, screen.x, screen.y}};
    Vector2 offset{transform.localPosition.x, transform.localPosition.y};
    Rect local;
    if (element) {
        const Rect& box = around.local;
        float minX = box.x + element->anchorMin.x * box.width;
        float maxX = box.x + element->anchorMax.x * box.width;
        float minY = box.y + element->anchorMin.y * box.height;
        float maxY = box.y + element->anchorMax.y * box.height;
        // sizeDelta is added to the span between the anchors. In a box 200 wide starting at 0,
        // anchors 0 and 1 with sizeDelta -20 give 180; a pivot of 0.5 puts the reference at 100
        // and local.x at -90, so with no further offset the element covers 10 to 190.
        Vector2 size{maxX - minX + element->sizeDelta.x, maxY - minY + element->sizeDelta.y};
        Vector2 reference{minX + (maxX - minX) * element->pivot.x, minY + (maxY - minY) * element->pivot.y};
        offset = offset + reference + element->anchoredPosition;
        local = {-element->pivot.x * size.x, -element->pivot.y * size.y, size.x, size.y};
    }
    memo.origin = around.ToScreen(offset);
    memo.scale = Scaled(around.scale, transform.localScale);
    memo.local = local;
}

// Brings the memo of `transform` up to date, its parent's memo being up to date already.
const LayoutMemo& Resolve(const Transform& transform, const Transform* parent, const LayoutMemo* parentMemo) {
    LayoutMemo& memo = transform.layoutMemo();
    // Skips even the input check, so an edit made after the memo was confirmed goes unseen within
    // the same pass.
    if (currentPass != 0 && memo.confirmedInPass == currentPass && memo.stamp != 0) return memo;
    if (memo.isRect < 0) memo.isRect = dynamic_cast<const RectTransform*>(&transform) ? 1 : 0;
    const Canvas* canvas = CanvasOn(transform, memo);
    // A canvas above counts whatever its mode, and a nested canvas is then placed like an ordinary
    // element.
    const bool canvasAbove = parentMemo && (parentMemo->canvasAbove || parentMemo->canvas != nullptr);
    float inputs[18];
    ReadInputs(transform, canvas, inputs, memo.isRect == 1);
    const std::uint64_t parentStamp = parentMemo ? parentMemo->stamp : 0;
    // Inputs are compared as bytes, so 0 and -0 count as different, which costs only a recompute.
    const bool same = memo.stamp != 0 && memo.parent == parent && memo.parentStamp == parentStamp &&
                      memo.canvasAbove == canvasAbove && std::memcmp(inputs, memo.inputs, sizeof inputs) == 0;
    if (!same) {
        std::memcpy(memo.inputs, inputs, sizeof inputs);
        memo.parent = parent;
        memo.parentStamp = parentStamp;
        memo.canvasAbove = canvasAbove;
        if (parentMemo) {
            UIPlacement around = FromMemo(*parentMemo);
            Compute(transform, &around, canvas, canvasAbove, memo);
        } else {
            Compute(transform, nullptr, canvas, canvasAbove, memo);
        }
        // A fresh stamp makes the parentStamp held by the children stale, so they recompute when
        // next resolved; an unchanged memo keeps its stamp and spares them.
        memo.stamp = nextStamp++;
    }
    memo.confirmedInPass = currentPass;
    return memo;
}

// The memo of `transform` with those of all its ancestors brought up to date first.
const LayoutMemo& ResolveChain(const Transform& transform) {
    Transform* parent = transform.parent();
    if (!parent) return Resolve(transform, nullptr, nullptr);
    // The parent goes first because Resolve relies on its stamp, canvas and placement being
    // current.
    const LayoutMemo& above = ResolveChain(*parent);
    return Resolve(transform, parent, &above);
}

}  // namespace

UIPlacement Layout::Place(const Transform& transform) {
    return FromMemo(ResolveChain(transform));
}

UIPlacement Layout::PlaceChild(const Transform& child, const Transform& parent) {
    // The parent's memo is read as it stands, so the caller must have placed the parent first, as
    // a walk from the top down does.
    return FromMemo(Resolve(child, &parent, &parent.layoutMemo()));
}

Rect Layout::ScreenRect(const Transform& transform) {
    return Place(transform).screenRect();
}

Vector2 Layout::ParentSize(const RectTransform& element) {
    Transform* parent = element.parent();
    Rect box = parent ? Place(*parent).local
                      : Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    return {box.width, box.height};
}

Layout::ReadPass::ReadPass() : _outer(currentPass) {
    // A new id leaves earlier confirmations behind, so a memo is checked again the first time this
    // pass meets it.
    currentPass = nextPass++;
}

Layout::ReadPass::~ReadPass() {
    // Ids are not handed out twice, so memos confirmed in a nested pass are checked again by the
    // outer one.
    currentPass = _outer;
}

}  // namespace engine
