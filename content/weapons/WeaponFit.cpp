/*
 * Works out the weapon's scale from the width of its parent and of its own box; the height plays
 * no part.
 */
#include "content/weapons/WeaponFit.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace content {

void WeaponFit::Fit() {
    engine::Transform* place = transform()->parent();
    auto* own = gameObject()->GetComponent<engine::RectTransform>();
    // A width of 0 would be divided by below.
    if (!place || !own || own->sizeDelta.x <= 0) return;
    const float room = engine::Layout::Place(*place).local.width - 2 * kMargin;
    if (room <= 0) return;
    // With 324 units of place, 300 are left: a 600 wide box gets 0.5, a 200 wide one stays at 1.
    const float scale = std::min(1.f, room / own->sizeDelta.x);
    transform()->localScale = {scale, scale, 1};
}

}  // namespace content
