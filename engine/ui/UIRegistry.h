#pragma once
// UIRegistry: the live members of the UI kinds the engine walks every frame (root canvases,
// graphics and colliders the pointer can hit, layout controllers, scroll views), kept as they become live and
// stop being live, so that no frame has to search the scenes for them. It also puts any of them
// in tree order (scene order, then parents before children and earlier siblings first, then
// component order on one object).
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"

namespace engine {

class BoxCollider2D;
class Canvas;
class Component;
class GameObject;
class Graphic;
class ScrollRect;

class UIRegistry : public EngineService {
  public:
    // The registry of the current engine.
    static UIRegistry& Current();

    void Track(Canvas* canvas, bool live);
    void Track(Graphic* graphic, bool live);
    void Track(BoxCollider2D* collider, bool live);
    void Track(ScrollRect* scroll, bool live);
    // `controller` is an ILayoutController.
    void TrackLayoutController(Component* controller, bool live);

    // The live members, in no particular order.
    const std::vector<Canvas*>& canvases() const { return _canvases; }
    const std::vector<Graphic*>& graphics() const { return _graphics; }
    const std::vector<BoxCollider2D*>& colliders() const { return _colliders; }
    const std::vector<ScrollRect*>& scrollRects() const { return _scrollRects; }
    const std::vector<Component*>& layoutControllers() const { return _layoutControllers; }
    // Changes whenever a member comes or goes.
    std::uint64_t version() const { return _version; }
    // The live canvases with no canvas above them, in tree order.
    const std::vector<Canvas*>& rootCanvases();

    // Marks `object`, switched off, as expected to show again soon (the screen a back button
    // returns to), or no longer: a host may make its pictures ready on frames with time to spare
    // (DrawListOptions::ahead), and keep them while they fit its budget.
    void Expect(GameObject* object, bool expected);
    // The objects expected to show, those destroyed since left out.
    std::vector<GameObject*> expected();

    // Whether `a` comes before `b` in tree order; both on live objects.
    static bool TreeOrderLess(const Component* a, const Component* b);
    // Sorts components into tree order.
    template <class T>
    static void SortInTreeOrder(std::vector<T*>& components);

  private:
    template <class T>
    void Change(std::vector<T*>& list, T* member, bool live);
    static std::pair<std::vector<std::uint32_t>, std::uint32_t> TreeKey(const Component* component);
    static void SortByKey(std::vector<const Component*>& components);

    std::vector<Canvas*> _canvases;
    std::vector<Graphic*> _graphics;
    std::vector<BoxCollider2D*> _colliders;
    std::vector<ScrollRect*> _scrollRects;
    std::vector<Component*> _layoutControllers;
    std::uint64_t _version = 0;
    std::vector<Ref<GameObject>> _expected;
    std::vector<Canvas*> _roots;
    std::uint64_t _rootsVersion = 0;
    std::uint64_t _rootsHierarchy = 0;
    bool _rootsKnown = false;
};

template <class T>
void UIRegistry::SortInTreeOrder(std::vector<T*>& components) {
    std::vector<const Component*> plain(components.begin(), components.end());
    SortByKey(plain);
    for (std::size_t i = 0; i < plain.size(); ++i)
        components[i] = static_cast<T*>(const_cast<Component*>(plain[i]));
}

}  // namespace engine
