#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
    auto* own = dynamic_cast<RectTransform*>(transform());
    auto* grid = GetComponent<GridLayoutGroup>();
    if (verticalFit != FitMode::PreferredSize || !own || !grid) return;
    own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, grid->preferredHeight());
}

}  // namespace engine
