/*
 * Starts the services a UI needs and lists the root canvases in drawing order, taking them from
 * the registry that LiveChanged keeps informed.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

void Canvas::Awake() {
    Engine::Current().Service<EventSystem>();
    Engine::Current().Service<LayoutRebuilder>();
}

void Canvas::LiveChanged(bool live) {
    UIRegistry::Current().Track(this, live);
}

bool Canvas::isRootCanvas() const {
    for (GameObject* up = gameObject()->parent(); up; up = up->parent()) {
        // Only the presence of a canvas is tested, so a disabled one above still makes this one
        // nested.
        if (up->GetComponent<Canvas>()) return false;
    }
    return true;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots = UIRegistry::Current().rootCanvases();
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        bool aOverlay = a->renderMode == RenderMode::ScreenSpaceOverlay;
        bool bOverlay = b->renderMode == RenderMode::ScreenSpaceOverlay;
        // Overlays go last whatever their order: a camera canvas with order 5 comes before an
        // overlay with order 0. Equal keys keep the registry's order, as the sort is stable.
        if (aOverlay != bOverlay) return bOverlay;
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

}  // namespace engine
