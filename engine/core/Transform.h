#pragma once
// Transform: position, rotation and scale of an object relative to its parent, and the way to
// walk and change the hierarchy. Every GameObject has exactly one (UI objects a RectTransform).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/LayoutMemo.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
  public:
    Vector3 localPosition;
    Vector3 localEulerAngles;  // degrees; 2D content turns about z
    Vector3 localScale = Vector3::one();

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = false);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // The descendant at a path of names separated by '/', or nullptr.
    Transform* Find(const std::string& path) const;

    // Position in the space of the root, summing parents' offsets scaled by their scale.
    Vector3 position() const;
    // Scale in the space of the root.
    Vector3 lossyScale() const;

    // Engine bookkeeping: the UI layout's memo of this transform's placement.
    LayoutMemo& layoutMemo() const { return _layoutMemo; }

  private:
    mutable LayoutMemo _layoutMemo;
};

}  // namespace engine
