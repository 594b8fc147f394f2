/*
 * Keeps unordered lists of live UI members and derives tree order from them on demand. The Track
 * calls pass through Change, which moves a shared version on when a list really changes;
 * rootCanvases compares that version and the hierarchy's with the ones it last sorted at. The
 * lists hold plain pointers, so a member must be tracked as not live before it is destroyed.
 * Objects expected to show are held by Ref instead, and destroyed ones are dropped as they are
 * met.
 */
#include "engine/ui/UIRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

UIRegistry& UIRegistry::Current() {
    return Engine::Current().Service<UIRegistry>();
}

template <class T>
void UIRegistry::Change(std::vector<T*>& list, T* member, bool live) {
    auto found = std::find(list.begin(), list.end(), member);
    // A repeated call with the same state ends here, so a member is listed once and the version
    // stays put.
    if (live == (found != list.end())) return;
    if (live) {
        list.push_back(member);
    } else {
        *found = list.back();
        // The last member takes the freed place, which spares shifting the rest but changes the
        // list's order.
        list.pop_back();
    }
    ++_version;
}

void UIRegistry::Track(Canvas* canvas, bool live) {
    Change(_canvases, canvas, live);
}

void UIRegistry::Track(Graphic* graphic, bool live) {
    Change(_graphics, graphic, live);
}

void UIRegistry::Track(BoxCollider2D* collider, bool live) {
    Change(_colliders, collider, live);
}

void UIRegistry::Track(ScrollRect* scroll, bool live) {
    Change(_scrollRects, scroll, live);
}

void UIRegistry::TrackLayoutController(Component* controller, bool live) {
    Change(_layoutControllers, controller, live);
}

const std::vector<Canvas*>& UIRegistry::rootCanvases() {
    // Both versions may still equal their initial values on the first call, hence the separate
    // flag. A hierarchy change counts too, since reparenting can alter which canvases are roots
    // and their order without any Track call.
    if (!_rootsKnown || _rootsVersion != _version || _rootsHierarchy != GameObject::HierarchyVersion()) {
        _roots.clear();
        for (Canvas* canvas : _canvases) {
            if (canvas->isRootCanvas()) _roots.push_back(canvas);
        }
        SortInTreeOrder(_roots);
        _rootsVersion = _version;
        _rootsHierarchy = GameObject::HierarchyVersion();
        _rootsKnown = true;
    }
    return _roots;
}

void UIRegistry::Expect(GameObject* object, bool expected) {
    // Removing the object's own entry first keeps it from being listed twice; a null object just
    // clears out destroyed ones.
    std::erase_if(_expected,
                  [object](const Ref<GameObject>& known) { return !known || known.get() == object; });
    if (expected && object) _expected.emplace_back(object);
}

std::vector<GameObject*> UIRegistry::expected() {
    std::vector<GameObject*> objects;
    for (const Ref<GameObject>& known : _expected) {
        if (GameObject* object = known.get()) objects.push_back(object);
    }
    return objects;
}

// The object's path from its scene down (scene, root, child indices), then the component's
// place on its object: a parent's path is a prefix of its children's, so it sorts first.
std::pair<std::vector<std::uint32_t>, std::uint32_t> UIRegistry::TreeKey(const Component* component) {
    std::vector<std::uint32_t> path;
    GameObject* object = component->gameObject();
    object->components();  // closes any hole, so that the slot is the index
    const auto slot = static_cast<std::uint32_t>(component->ownedSlot());
    GameObject* node = object;
    for (; node->parent(); node = node->parent())
        path.push_back(static_cast<std::uint32_t>(node->GetSiblingIndex()));
    // The loop stops at the root, whose own index is added here. Child 2 of root 0 in scene 1
    // gathers 2, 0, 1, which reversed reads 1, 0, 2.
    path.push_back(static_cast<std::uint32_t>(node->GetSiblingIndex()));
    std::uint32_t scene = 0;
    std::uint32_t index = 0;
    Engine::Current().scenes().ForEachLiveScene([&](Scene& candidate) {
        if (&candidate == node->rootScene()) scene = index;
        ++index;
    });
    path.push_back(scene);
    std::reverse(path.begin(), path.end());
    return {std::move(path), slot};
}

bool UIRegistry::TreeOrderLess(const Component* a, const Component* b) {
    return TreeKey(a) < TreeKey(b);
}

void UIRegistry::SortByKey(std::vector<const Component*>& components) {
    // Each key is built once before sorting, because building one climbs the parents and visits
    // the live scenes.
    std::vector<std::pair<std::pair<std::vector<std::uint32_t>, std::uint32_t>, const Component*>> keyed;
    keyed.reserve(components.size());
    for (const Component* component : components)
        keyed.emplace_back(TreeKey(component), component);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        components[i] = keyed[i].second;
}

}  // namespace engine
