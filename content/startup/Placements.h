#pragma once
// Placements: the placement the start-up pop-ups are laid out with, rows centred across a card.
#include "content/ui/Widgets.h"

namespace content {

// A fixed-size element centred across its parent, its top edge `y` below the parent's top.
inline Placement TopCentred(float y, float width, float height) {
    return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, y}, {width, height}};
}

}  // namespace content
