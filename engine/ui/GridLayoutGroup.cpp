/*
 * Places child elements in equal cells, row by row, and computes the height those rows take.
 * SetLayout and preferredHeight share columns() and count the same children, active ones with a
 * RectTransform, so the height agrees with the placement; change them together.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

void GridLayoutGroup::LiveChanged(bool live) {
    UIRegistry::Current().TrackLayoutController(this, live);
}

int GridLayoutGroup::columns() const {
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
    auto* own = dynamic_cast<const RectTransform*>(transform());
    float width = own ? own->rect().width - padding.left - padding.right : cellSize.x;
    // N cells have only N - 1 gaps, so one spacing is added to the width: 320 wide with cells of
    // 100 and spacing 10 gives 330 / 110 = 3.
    int fit = static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x)));
    return std::max(1, fit);
}

int GridLayoutGroup::activeChildren() const {
    int count = 0;
    for (auto& child : gameObject()->children()) {
        if (child->activeSelf() && dynamic_cast<RectTransform*>(child->transform())) ++count;
    }
    return count;
}

float GridLayoutGroup::preferredHeight() const {
    // reservedCells is a minimum, not an addition.
    const int cells = std::max(std::max(firstCell, 0) + activeChildren(), reservedCells);
    // Rounds up: 7 cells in 3 columns give 9 / 3 = 3 rows.
    int rows = (cells + columns() - 1) / columns();
    float height = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
    return padding.top + height + padding.bottom;
}

void GridLayoutGroup::SetLayout() {
    int perRow = columns();
    int index = std::max(firstCell, 0);
    for (auto& child : gameObject()->children()) {
        auto* cell = dynamic_cast<RectTransform*>(child->transform());
        // Skipped children use no index, so they leave no gap.
        if (!child->activeSelf() || !cell) continue;
        int column = index % perRow;
        int row = index / perRow;
        cell->anchorMin = cell->anchorMax = {0, 0};
        cell->sizeDelta = cellSize;
        cell->anchoredPosition = {
            padding.left + column * (cellSize.x + spacing.x) + cellSize.x * cell->pivot.x,
            padding.top + row * (cellSize.y + spacing.y) + cellSize.y * cell->pivot.y};
        ++index;
    }
}

}  // namespace engine
