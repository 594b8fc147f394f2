/*
 * Turns each frame's mouse, wheel and Escape input into handler calls on UI objects. BeginFrame
 * drives it: it refreshes the shared event record _data, then runs press or move, release, wheel
 * and back key in that order. Targets come from RaycastAll, whose first result is the top hit, and
 * FindHandler climbs from there to the nearest object able to take the event. _press and _drag
 * carry the chosen objects from the press to the release, which clears them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {

// The first object from `from` upwards with a live component implementing I.
template <class I>
GameObject* FindHandler(GameObject* from) {
    // The climb passes disabled handlers and goes on to the parents, so a hit on a graphic inside
    // a button can resolve to the button.
    for (GameObject* node = from; node; node = node->parent()) {
        for (auto& component : node->components()) {
            if (dynamic_cast<I*>(component.get()) && component->isActiveAndEnabled()) return node;
        }
    }
    return nullptr;
}

// Sends an event to every live component of `target` implementing I.
template <class I, class Call>
void Execute(GameObject* target, Call call) {
    if (!target) return;
    // Liveness is tested just before each call, so a handler that disables a later one on the same
    // object keeps the event from it. An exception is reported per handler and the rest still run.
    for (Component* component : target->GetComponents<Component>()) {
        auto* handler = dynamic_cast<I*>(component);
        if (!handler || !component->isActiveAndEnabled()) continue;
        try {
            call(*handler);
        } catch (...) {
            Engine::ReportException("a pointer event handler", component);
        }
    }
}

}  // namespace

EventSystem::EventSystem() {
    Engine::Current().Service<InputSystem>();
}

EventSystem* EventSystem::current() {
    return &Engine::Current().Service<EventSystem>();
}

namespace {

// Where a pointer target sits: the root canvas it is drawn on (nullptr: none) and whether the
// masks between that canvas and it leave `point` visible.
struct Placing {
    Canvas* canvas = nullptr;
    bool unmasked = true;
};

Placing PlacingOf(GameObject& object, Vector2 point) {
    // Walking up: the masks above the object, and the highest object carrying a canvas.
    std::vector<GameObject*> masks;
    GameObject* top = nullptr;
    size_t masksToTop = 0;
    for (GameObject* node = &object; node; node = node->parent()) {
        // The object's own mask does not clip the object itself, only what lies below it.
        if (node != &object) {
            Mask* mask = node->GetComponent<Mask>();
            if (mask && mask->enabled()) masks.push_back(node);
        }
        // Masks are stored innermost first, and this count is taken after the node's own mask was
        // added. A mask on the topmost canvas object thus clips, while masks above that canvas are
        // left out.
        if (node->GetComponent<Canvas>()) {
            top = node;
            masksToTop = masks.size();
        }
    }
    Placing placing;
    if (!top) return placing;
    placing.canvas = top->GetComponent<Canvas>();
    // The clip as the drawing walk narrows it, from the canvas down.
    if (masksToTop > 0) {
        // Starts from the outermost counted mask and narrows inwards: with three masks the order
        // is index 2, then 1, then 0.
        Rect clip = Layout::ScreenRect(*masks[masksToTop - 1]->transform());
        for (size_t i = masksToTop - 1; i-- > 0;)
            clip = UITree::Intersect(clip, Layout::ScreenRect(*masks[i]->transform()));
        placing.unmasked = clip.Contains(point);
    }
    return placing;
}

}  // namespace

// The live pointer targets under the point, each placed by its memo, then put in the order the
// drawing walk would meet them, reversed: top canvas first, later-drawn elements first, then
// colliders outside any canvas.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 point) const {
    Layout::ReadPass pass;
    UIRegistry& registry = UIRegistry::Current();
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    struct Hit {
        GameObject* object;
        Canvas* canvas;
        size_t canvasRank;
    };
    std::vector<Hit> hits;
    // Lists an object once even if it has several graphics, or a graphic and a collider. An object
    // turned down as a graphic is not in hits, so its collider can still bring it in.
    auto known = [&](GameObject* object) {
        return std::any_of(hits.begin(), hits.end(), [&](const Hit& hit) { return hit.object == object; });
    };
    // The position in drawing order, higher being nearer the top. A canvas not in the list, such
    // as a disabled one, gets canvases.size(), which drops its graphics and colliders.
    auto rank = [&](Canvas* canvas) {
        return static_cast<size_t>(std::find(canvases.begin(), canvases.end(), canvas) - canvases.begin());
    };
    for (Graphic* graphic : registry.graphics()) {
        if (!graphic->raycastTarget) continue;
        GameObject* object = graphic->gameObject();
        if (known(object) || !Layout::ScreenRect(*object->transform()).Contains(point)) continue;
        Placing placing = PlacingOf(*object, point);
        if (!placing.canvas || !placing.unmasked || rank(placing.canvas) == canvases.size()) continue;
        if (!CanvasGroup::EffectOn(*object).blocksRaycasts) continue;
        hits.push_back({object, placing.canvas, rank(placing.canvas)});
    }
    for (BoxCollider2D* collider : registry.colliders()) {
        GameObject* object = collider->gameObject();
        if (known(object) || !collider->screenRect().Contains(point)) continue;
        Placing placing = PlacingOf(*object, point);
        if (placing.canvas && (!placing.unmasked || rank(placing.canvas) == canvases.size())) continue;
        // A collider without a canvas takes canvases.size() as its rank, which marks it as loose
        // for the sort below.
        hits.push_back({object, placing.canvas, placing.canvas ? rank(placing.canvas) : canvases.size()});
    }
    // Tree order first, then canvases top first (loose colliders last), the later-drawn first.
    std::vector<Transform*> inTree;
    for (const Hit& hit : hits)
        inTree.push_back(hit.object->transform());
    UIRegistry::SortInTreeOrder(inTree);
    auto treeRank = [&](const Hit& hit) {
        return std::find(inTree.begin(), inTree.end(), hit.object->transform()) - inTree.begin();
    };
    std::sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) {
        const bool aLoose = a.canvasRank == canvases.size(), bLoose = b.canvasRank == canvases.size();
        // Loose colliders must be settled before ranks are compared: with three canvases their
        // rank is 3, and the descending order would put them above canvas 2.
        if (aLoose != bLoose) return bLoose;
        if (a.canvasRank != b.canvasRank) return a.canvasRank > b.canvasRank;
        return treeRank(a) > treeRank(b);
    });
    std::vector<RaycastResult> results;
    results.reserve(hits.size());
    for (const Hit& hit : hits)
        results.push_back({hit.object, hit.canvas, point});
    return results;
}

bool EventSystem::IsPointerOverGameObject() const {
    return !RaycastAll(Input::mousePosition()).empty();
}

GameObject* EventSystem::TopHit() const {
    auto hits = RaycastAll(_data.position);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

void EventSystem::BeginFrame() {
    Vector2 position = Input::mousePosition();
    // The delta needs the previous frame's position, so it is taken before the new one is stored;
    // TopHit then reads the new one.
    _data.delta = position - _data.position;
    _data.position = position;
    if (Input::GetMouseButtonDown(0)) {
        Press();
    } else if (Input::GetMouseButton(0)) {
        Move();
    }
    // Tested apart from the press, so a tap that goes down and up within one frame still gets both
    // events and can click.
    if (Input::GetMouseButtonUp(0)) Release();
    _data.scrollDelta = Input::mouseScrollDelta();
    if (!(_data.scrollDelta == Vector2{})) {
        GameObject* over = FindHandler<IScrollHandler>(TopHit());
        Execute<IScrollHandler>(over, [&](auto& h) { h.OnScroll(_data); });
    }
    // PressBack runs only in the frame Escape goes down; in other frames the flag falls back to
    // false.
    _backUnanswered = Input::GetKeyDown(KeyCode::Escape) && !PressBack();
}

bool EventSystem::Reaches(GameObject& object) const {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return false;
    const std::vector<RaycastResult> hits = RaycastAll(Layout::ScreenRect(*object.transform()).Centre());
    if (hits.empty()) return false;
    // Climbing from the top hit accepts the object itself or anything inside it. A pop-up covering
    // the centre makes the answer false even if the edges are free.
    for (Transform* at = hits.front().gameObject->transform(); at; at = at->parent())
        if (at->gameObject() == &object) return true;
    return false;
}

bool EventSystem::PressBack() {
    // The first button that qualifies takes the key and ends the search, so one key press runs at
    // most one button. The click is called directly, with no pointer down or up, and _data still
    // holds the pointer's position, not the button's.
    for (Button* button : FindObjectsOfType<Button>()) {
        if (!button->answersBack || !button->IsInteractable() || !Reaches(*button->gameObject())) continue;
        button->OnPointerClick(_data);
        return true;
    }
    return false;
}

void EventSystem::Press() {
    GameObject* hit = TopHit();
    _data.pressPosition = _data.position;
    _data.pointerPressRaycast = hit;
    _data.dragging = false;
    _eligibleForClick = true;
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(_data); });
    // The nearest pointer-down handler owns the press, and a click handler is used only when there
    // is none. Release compares this object with the click handler then under the pointer, so a
    // click needs both to be the same object.
    _press = down ? down : FindHandler<IPointerClickHandler>(hit);
    _drag = FindHandler<IDragHandler>(hit);
    Execute<IInitializePotentialDragHandler>(_drag.get(), [&](auto& h) { h.OnInitializePotentialDrag(_data); });
}

void EventSystem::Move() {
    if (!_drag) return;
    // The distance is measured from the press point, not summed over frames: at threshold 10, an
    // offset of (6, 8) has length 10 and starts the drag.
    if (!_data.dragging && (_data.position - _data.pressPosition).magnitude() >= pixelDragThreshold) {
        _data.dragging = true;
        Execute<IBeginDragHandler>(_drag.get(), [&](auto& h) { h.OnBeginDrag(_data); });
        // The pressed object gets its pointer up now and is forgotten, so Release sends it no
        // second one. When one object handles both, the press stays and a drag ending on it still
        // clicks.
        if (_press.get() != _drag.get()) {
            Execute<IPointerUpHandler>(_press.get(), [&](auto& h) { h.OnPointerUp(_data); });
            _eligibleForClick = false;
            _press = nullptr;
        }
    }
    if (_data.dragging && !(_data.delta == Vector2{})) {
        Execute<IDragHandler>(_drag.get(), [&](auto& h) { h.OnDrag(_data); });
    }
}

void EventSystem::Release() {
    Execute<IPointerUpHandler>(_press.get(), [&](auto& h) { h.OnPointerUp(_data); });
    // The hit is looked up again after the pointer-up handlers ran, so what they show or hide
    // counts.
    GameObject* clicked = FindHandler<IPointerClickHandler>(TopHit());
    if (_eligibleForClick && _press && _press.get() == clicked) {
        Execute<IPointerClickHandler>(clicked, [&](auto& h) { h.OnPointerClick(_data); });
    }
    // End of drag comes after pointer up and click; _data.dragging is still true for all three and
    // is cleared only afterwards.
    if (_data.dragging) Execute<IEndDragHandler>(_drag.get(), [&](auto& h) { h.OnEndDrag(_data); });
    _press = nullptr;
    _drag = nullptr;
    _data.dragging = false;
    _data.pointerPressRaycast = nullptr;
}

}  // namespace engine
