/*
 * Walks and changes the hierarchy through the owning GameObject, which holds the parent and child
 * links, and turns the objects it gets back into their transforms. Root-space position and scale
 * are computed from the local values on each call by climbing the parents.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* up = gameObject()->parent();
    return up ? up->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool /*worldPositionStays*/) {
    gameObject()->SetParent(parent ? parent->gameObject() : nullptr);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const {
    auto& children = gameObject()->children();
    // Checked while still signed: a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    return gameObject()->GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    gameObject()->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    // Larger than any realistic child count, so it asks for the last place without counting the
    // siblings.
    gameObject()->SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    gameObject()->SetSiblingIndex(0);
}

Transform* Transform::Find(const std::string& path) const {
    GameObject* found = gameObject()->FindChild(path);
    return found ? found->transform() : nullptr;
}

Vector3 Transform::position() const {
    Vector3 result = localPosition;
    for (Transform* up = parent(); up; up = up->parent()) {
        // Scale before offset, since a parent's offset is not subject to its own scale: x = 1
        // under a parent at 10 with scale 2 gives 1 * 2 + 10 = 12.
        result = {result.x * up->localScale.x, result.y * up->localScale.y, result.z * up->localScale.z};
        result = result + up->localPosition;
    }
    return result;
}

Vector3 Transform::lossyScale() const {
    Vector3 result = localScale;
    for (Transform* up = parent(); up; up = up->parent()) {
        result = {result.x * up->localScale.x, result.y * up->localScale.y, result.z * up->localScale.z};
    }
    return result;
}

}  // namespace engine
