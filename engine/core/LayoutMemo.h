#pragma once
// LayoutMemo: where the UI layout last placed a transform and everything that placement was
// worked out from, so that asking again costs a comparison instead of the arithmetic of every
// ancestor. Layout owns the contents; a copied transform starts with an empty memo.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Component;
class Transform;

struct LayoutMemo {
    LayoutMemo() = default;
    LayoutMemo(const LayoutMemo&) {}
    LayoutMemo& operator=(const LayoutMemo&) {
        stamp = 0;
        canvasKnown = false;
        isRect = -1;
        return *this;
    }

    // This placement's number, unique for the run; 0 when there is none.
    std::uint64_t stamp = 0;
    // The parent it was placed in and that parent's placement number.
    const Transform* parent = nullptr;
    std::uint64_t parentStamp = 0;
    // The read-only pass in which it was last confirmed (see Layout::ReadPass).
    std::uint64_t confirmedInPass = 0;
    // The canvas on the object (its first one not being destroyed), as of its component list's
    // version `componentsVersion`.
    bool canvasKnown = false;
    std::uint32_t componentsVersion = 0;
    const Component* canvas = nullptr;
    // Whether a canvas sits on any ancestor.
    bool canvasAbove = false;
    // 1: the transform is a RectTransform; 0: a plain one; -1: not looked at yet.
    std::int8_t isRect = -1;
    // The inputs: the transform's own fields, the canvas's mode and factor, the screen size.
    float inputs[18] = {};
    // The placement: origin, scale and the local rectangle.
    Vector2 origin;
    Vector2 scale;
    Rect local;
};

}  // namespace engine
