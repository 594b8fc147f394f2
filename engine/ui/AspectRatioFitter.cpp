/*
 * Resizes an element's RectTransform so that its width divided by its height matches a ratio. Both
 * setters and OnEnable end in SetLayout, which is also the layout controller's entry point, and
 * LiveChanged keeps UIRegistry told whether this controller is live. An element without a
 * RectTransform is left alone.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

void AspectRatioFitter::LiveChanged(bool live) {
    UIRegistry::Current().TrackLayoutController(this, live);
}

void AspectRatioFitter::setAspectMode(AspectMode mode) {
    _aspectMode = mode;
    SetLayout();
}

void AspectRatioFitter::setAspectRatio(float ratio) {
    _aspectRatio = ratio;
    SetLayout();
}

void AspectRatioFitter::OnEnable() {
    SetLayout();
}

void AspectRatioFitter::SetLayout() {
    auto* own = dynamic_cast<RectTransform*>(transform());
    if (!own) return;
    using Axis = RectTransform::Axis;
    switch (_aspectMode) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            // Width 300 at ratio 1.5 gives height 200; a ratio of zero or less gives height 0
            // instead of a division by zero.
            own->SetSizeWithCurrentAnchors(Axis::Vertical,
                                           _aspectRatio > 0 ? own->rect().width / _aspectRatio : 0);
            return;
        case AspectMode::HeightControlsWidth:
            own->SetSizeWithCurrentAnchors(Axis::Horizontal, own->rect().height * _aspectRatio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            Vector2 parent = Layout::ParentSize(*own);
            float byHeight = parent.y * _aspectRatio;  // width when the height is the parent's
            bool fit = _aspectMode == AspectMode::FitInParent;
            // Fitting keeps the smaller of the two candidate sizes, enveloping the larger.
            bool heightRules = fit ? byHeight <= parent.x : byHeight >= parent.x;
            // For a 200 x 100 parent at ratio 1.5, byHeight is 150: fitting takes 150 x 100,
            // enveloping 200 x 133.3.
            Vector2 size = heightRules ? Vector2{byHeight, parent.y}
                                       : Vector2{parent.x, _aspectRatio > 0 ? parent.x / _aspectRatio : 0};
            own->anchorMin = {0, 0};
            own->anchorMax = {1, 1};
            own->anchoredPosition = {0, 0};
            // With the anchors on the parent's corners, sizeDelta is the difference from the
            // parent's size: (-50, 0) for that fitted element.
            own->sizeDelta = size - parent;
            return;
        }
    }
}

}  // namespace engine
