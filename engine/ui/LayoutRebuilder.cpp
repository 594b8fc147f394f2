/*
 * Runs layout controllers in two ways: at once over the subtree of a given root, or after
 * LateUpdate over every controller in the registry, from a tree-ordered list kept between frames.
 * Both ways end in Apply, which passes over components that are inactive or lay nothing out, and
 * reports an exception instead of letting it stop the controllers that follow.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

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
    const UIRegistry& registry = UIRegistry::Current();
    // The versions stored with the list tell whether it is stale; _sorted forces the first sort,
    // when the initial zeros might happen to match.
    if (!_sorted || _membersVersion != registry.version() ||
        _hierarchyVersion != GameObject::HierarchyVersion()) {
        _inOrder = registry.layoutControllers();
        UIRegistry::SortInTreeOrder(_inOrder);
        _membersVersion = registry.version();
        _hierarchyVersion = GameObject::HierarchyVersion();
        _sorted = true;
    }
    // A copy: a controller may make others come or go.
    for (Component* controller : std::vector(_inOrder))
        Apply(controller);
}

}  // namespace engine
