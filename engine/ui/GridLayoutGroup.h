#pragma once
// GridLayoutGroup: places the active children of its element in cells of one size, row by row
// from the top-left corner inside the padding: a fixed number of columns, or as many as fit
// the element's width. A list is a grid of one column. A list that makes entries only for the
// rows that show starts its first child further down (firstCell) and keeps room for all its
// rows (reservedCells).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class RectTransform;

// Space kept free inside an element's edges.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public Component, public ILayoutController {
  public:
    enum class Constraint { Flexible, FixedColumnCount };

    // Free space inside the element's edges.
    RectOffset padding;
    // Size of every child.
    Vector2 cellSize{100, 100};
    // Gap between cells.
    Vector2 spacing;
    // Whether the number of columns is fixed or follows the width.
    Constraint constraint = Constraint::Flexible;
    // Columns when fixed.
    int constraintCount = 2;
    // The cell the first active child takes; the cells before it stay empty.
    int firstCell = 0;
    // The preferred height holds at least this many cells.
    int reservedCells = 0;

    // The number of columns the grid uses now.
    int columns() const;
    // The height that holds every active child (and the reserved cells), padding included.
    float preferredHeight() const;
    // Places the active children in their cells.
    void SetLayout() override;

  protected:
    void LiveChanged(bool live) final;

  private:
    int activeChildren() const;
};

}  // namespace engine
