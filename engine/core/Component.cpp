/*
 * Connects a component to its object and to the running engine. Name, transform and tag come from
 * the owning GameObject, while routines and delayed calls go to the scheduler of
 * Engine::Current(), with the component as their owner. AttachTo has to run before the
 * object-based members give useful answers. Starting or stopping a routine needs a running engine,
 * because Current throws without one.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Both parameters are taken by value so that they live in the routine's frame until the wait is
// over.
Coroutine InvokeAfter(float seconds, std::function<void()> call) {
    co_await WaitForSeconds{seconds};
    call();
}
}  // namespace

// A copy starts life fresh: not awake, not started, owned by no object until attached.
Component::Component(const Component& other)
    : Object(other), _enabled(other._enabled), _hooks(other._hooks), _cloner(other._cloner) {}

// A component freed without being destroyed (a detached tree going away) takes its routines along.
Component::~Component() {
    // Goes through the scheduler that started the routines instead of Engine::Current(), which may
    // be another engine or none by now.
    if (_lifecycle.routines) _lifecycle.routines->scheduler->StopAll(this);
}

const std::string& Component::name() const {
    return _gameObject ? _gameObject->name() : Object::name();
}

Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}

const std::string& Component::tag() const {
    return _gameObject->tag();
}

bool Component::CompareTag(const std::string& tag) const {
    return _gameObject && _gameObject->CompareTag(tag);
}

void Component::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without an owner only the flag is stored; there is no hierarchy yet in which the component
    // could be active.
    if (_gameObject) RefreshActivation(_gameObject);
}

void Component::AttachTo(GameObject* owner, HookMask hooks, Component* (*cloner)(const Component&)) {
    _gameObject = owner;
    _hooks = hooks;
    _cloner = cloner;
}

CoroutineId Component::StartCoroutine(Coroutine routine) {
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(CoroutineId id) {
    Engine::Current().routines().Stop(id);
}

void Component::StopAllCoroutines() {
    Engine::Current().routines().StopAll(this, true);
}

void Component::Invoke(std::string name, float seconds, std::function<void()> call) {
    // A delayed call is a routine with a name attached, and that name is what CancelInvoke and
    // IsInvoking look for.
    Engine::Current().routines().Start(this, InvokeAfter(seconds, std::move(call)), std::move(name));
}

void Component::CancelInvoke(const std::string& name) {
    Engine::Current().routines().CancelInvoke(this, name);
}

bool Component::IsInvoking(const std::string& name) const {
    return Engine::Current().routines().IsInvoking(this, name);
}

}  // namespace engine
