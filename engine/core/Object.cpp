#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : _id(nextInstanceId++), _cell(std::make_shared<ObjectCell>()) {
    _cell->target = this;
}

// A copy is a new object: it shares the name only, never the identity or the handle cell.
Object::Object(const Object& other)
    : _name(other._name), _id(nextInstanceId++), _cell(std::make_shared<ObjectCell>()) {
    _cell->target = this;
}

Object::~Object() {
    _cell->target = nullptr;
}

}  // namespace engine
