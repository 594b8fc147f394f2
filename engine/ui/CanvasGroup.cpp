/*
 * Combines the enabled canvas groups found from an object up to its root into one effect.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::Effect::Fold(const GameObject& object) {
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // Alphas multiply, so two nested groups of 0.5 give 0.25, while a single false turns a
        // flag off for the whole result.
        alpha *= group->alpha;
        interactable = interactable && group->interactable;
        blocksRaycasts = blocksRaycasts && group->blocksRaycasts;
    }
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect effect;
    for (const GameObject* node = &object; node; node = node->parent())
        effect.Fold(*node);
    return effect;
}

}  // namespace engine
