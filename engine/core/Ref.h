#pragma once
// Ref<T>: a weak handle to an engine object (a GameObject or a Component). It reads as empty
// once the engine has destroyed its target, so holders never see a dangling pointer:
//
//     Ref<Gun> gun = ...;
//     if (gun) gun->Fire();      // false after the end of the frame that destroyed it
//
// Raw pointers obtained from get() are for the duration of one call only.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/CloneContext.h"
#include "engine/core/Object.h"

namespace engine {

// Thrown when code dereferences a Ref whose target is gone (the engine we model calls this
// a missing reference).
class MissingReferenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _cell(target ? target->cell() : nullptr), _ptr(target) {}
    Ref(const Ref& other) : _cell(other._cell), _ptr(other._ptr) { NoteForClone(); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref& operator=(const Ref& other) {
        _cell = other._cell;
        _ptr = other._ptr;
        return *this;
    }
    ~Ref() {
        if (auto* context = CloneContext::Active()) context->ForgetRef(this);
    }

    // The target, or nullptr once it has been destroyed.
    T* get() const { return (_cell && _cell->target) ? _ptr : nullptr; }
    T* operator->() const {
        T* target = get();
        if (!target) throw MissingReferenceError("the object of this reference has been destroyed");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    void NoteForClone() {
        auto* context = CloneContext::Active();
        if (!context || !_ptr) return;
        context->NoteRef(this, &Ref::Remap);
    }
    static void Remap(void* ref, const CloneContext& context) {
        Ref& self = *static_cast<Ref*>(ref);
        Object* copy = context.CopyOf(static_cast<const Object*>(self._ptr));
        if (!copy) return;
        self._ptr = dynamic_cast<T*>(copy);
        self._cell = self._ptr ? self._ptr->cell() : nullptr;
    }

    std::shared_ptr<ObjectCell> _cell;
    T* _ptr = nullptr;
};

}  // namespace engine
