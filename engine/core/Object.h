#pragma once
// Object: the base of everything the engine owns and the system refers to by weak handle
// (game objects and components). An object's lifetime ends when the engine destroys it;
// from then on every Ref to it reads as empty.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// The shared cell a Ref looks through. The engine clears `target` when the object dies.
struct ObjectCell {
    Object* target = nullptr;
};

class Object {
  public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // The object's name; a component answers with its game object's name.
    virtual const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    // A number unique to this object for the whole run.
    std::uint64_t GetInstanceID() const { return _id; }
    // True between Destroy() and the end of the frame that carries it out.
    bool IsPendingDestroy() const { return _pendingDestroy; }

    const std::shared_ptr<ObjectCell>& cell() const { return _cell; }
    // Engine bookkeeping: where this object sits in the list that owns it (see OwnedList).
    std::size_t& ownedSlot() { return _ownedSlot; }
    std::size_t ownedSlot() const { return _ownedSlot; }

  protected:
    friend class Engine;
    friend class GameObject;
    void MarkPendingDestroy() { _pendingDestroy = true; }

  private:
    std::string _name;
    std::uint64_t _id;
    bool _pendingDestroy = false;
    std::shared_ptr<ObjectCell> _cell;
    std::size_t _ownedSlot = static_cast<std::size_t>(-1);
};

}  // namespace engine
