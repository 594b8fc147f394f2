#include "engine/ui/BoxCollider2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"

namespace engine {

void BoxCollider2D::Awake() {
    Engine::Current().Service<EventSystem>();
}

Rect BoxCollider2D::screenRect() const {
    UIPlacement placement = Layout::Place(*transform());
    placement.local = {offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y};
    return placement.screenRect();
}

}  // namespace engine
