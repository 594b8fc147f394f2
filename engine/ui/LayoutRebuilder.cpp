#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void Apply(Component* component) {
    auto* controller = dynamic_cast<ILayoutController*>(component);
    if (!controller || !component->isActiveAndEnabled()) return;
    try {
        controller->SetLayout();
    } catch (...) {
        Engine::ReportException("a layout", component);
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    for (Component* component : root->GetComponentsInChildren<Component>())
        Apply(component);
}

void LayoutRebuilder::AfterLateUpdate() {
    for (ILayoutController* controller : FindObjectsOfType<ILayoutController>()) {
        Apply(dynamic_cast<Component*>(controller));
    }
}

}  // namespace engine
