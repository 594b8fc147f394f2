/*
 * Builds the click box from the element's placement and tells the registry when the collider goes
 * live or stops, which is where RaycastAll finds it.
 */
#include "engine/ui/BoxCollider2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

void BoxCollider2D::Awake() {
    Engine::Current().Service<EventSystem>();
}

void BoxCollider2D::LiveChanged(bool live) {
    UIRegistry::Current().Track(this, live);
}

Rect BoxCollider2D::screenRect() const {
    UIPlacement placement = Layout::Place(*transform());
    // Only local is replaced, so the box keeps the element's origin and scale: size (2, 4) without
    // offset gives a box from (-1, -2) to (1, 2).
    placement.local = {offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y};
    return placement.screenRect();
}

}  // namespace engine
