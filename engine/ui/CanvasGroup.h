#pragma once
// CanvasGroup: fades and gates a whole subtree. Its alpha multiplies the alpha of every
// graphic below it; interactable false makes every control below it inert; blocksRaycasts
// false lets the pointer pass through every graphic below it. Groups nest: the effect on an
// element is the combination of all groups on it and above it.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
  public:
    // Opacity multiplied into everything below (0..1).
    float alpha = 1;
    // Whether the controls below accept input.
    bool interactable = true;
    // Whether the graphics below can be hit by the pointer.
    bool blocksRaycasts = true;

    // The combined effect of groups on an element.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        // Adds the effect of every enabled group on `object` itself.
        void Fold(const GameObject& object);
    };
    // The combined effect of all groups on `object` and its parents.
    static Effect EffectOn(const GameObject& object);
};

}  // namespace engine
