#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {

bool GraphicHit(const UIElement& element, Vector2 point) {
    if (!element.group.blocksRaycasts || !element.Shows(point)) return false;
    for (Graphic* graphic : element.object->GetComponents<Graphic>()) {
        if (graphic->raycastTarget && graphic->isActiveAndEnabled()) return true;
    }
    return false;
}

bool ColliderHit(const GameObject& object, Vector2 point) {
    for (BoxCollider2D* collider : object.GetComponents<BoxCollider2D>()) {
        if (collider->isActiveAndEnabled() && collider->screenRect().Contains(point)) return true;
    }
    return false;
}

// The first object from `from` upwards with a live component implementing I.
template <class I>
GameObject* FindHandler(GameObject* from) {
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

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 point) const {
    std::vector<RaycastResult> results;
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        std::vector<RaycastResult> drawn;
        UITree::Walk(**canvas, [&](const UIElement& element) {
            // Click areas under a mask are clipped by it as the graphics are.
            const bool unmasked = !element.clipped || element.clip.Contains(point);
            if (GraphicHit(element, point) || (unmasked && ColliderHit(*element.object, point))) {
                drawn.push_back({element.object, *canvas, point});
            }
        });
        results.insert(results.end(), drawn.rbegin(), drawn.rend());
    }
    std::vector<RaycastResult> loose;
    for (BoxCollider2D* collider : FindObjectsOfType<BoxCollider2D>()) {
        GameObject* object = collider->gameObject();
        bool counted =
            std::any_of(loose.begin(), loose.end(), [&](auto& r) { return r.gameObject == object; });
        if (!counted && !collider->GetComponentInParent<Canvas>() && ColliderHit(*object, point)) {
            loose.push_back({object, nullptr, point});
        }
    }
    results.insert(results.end(), loose.rbegin(), loose.rend());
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
    _data.delta = position - _data.position;
    _data.position = position;
    if (Input::GetMouseButtonDown(0)) {
        Press();
    } else if (Input::GetMouseButton(0)) {
        Move();
    }
    if (Input::GetMouseButtonUp(0)) Release();
}

void EventSystem::Press() {
    GameObject* hit = TopHit();
    _data.pressPosition = _data.position;
    _data.pointerPressRaycast = hit;
    _data.dragging = false;
    _eligibleForClick = true;
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(_data); });
    _press = down ? down : FindHandler<IPointerClickHandler>(hit);
    _drag = FindHandler<IDragHandler>(hit);
}

void EventSystem::Move() {
    if (!_drag) return;
    if (!_data.dragging && (_data.position - _data.pressPosition).magnitude() >= pixelDragThreshold) {
        _data.dragging = true;
        Execute<IBeginDragHandler>(_drag.get(), [&](auto& h) { h.OnBeginDrag(_data); });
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
    GameObject* clicked = FindHandler<IPointerClickHandler>(TopHit());
    if (_eligibleForClick && _press && _press.get() == clicked) {
        Execute<IPointerClickHandler>(clicked, [&](auto& h) { h.OnPointerClick(_data); });
    }
    if (_data.dragging) Execute<IEndDragHandler>(_drag.get(), [&](auto& h) { h.OnEndDrag(_data); });
    _press = nullptr;
    _drag = nullptr;
    _data.dragging = false;
    _data.pointerPressRaycast = nullptr;
}

}  // namespace engine
