/*
 * Registers as a layout controller and, in SetLayout, takes the element's height from the grid on
 * the same object.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

void ContentSizeFitter::LiveChanged(bool live) {
    UIRegistry::Current().TrackLayoutController(this, live);
}

void ContentSizeFitter::SetLayout() {
    auto* own = dynamic_cast<RectTransform*>(transform());
    auto* grid = GetComponent<GridLayoutGroup>();
    if (verticalFit != FitMode::PreferredSize || !own || !grid) return;
    // The height depends on the column count, which in a flexible grid follows the width, so the
    // width has to be settled first.
    own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, grid->preferredHeight());
}

}  // namespace engine
