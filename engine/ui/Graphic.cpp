/*
 * Keeps the registry informed of live graphics, which RaycastAll goes through, and works out the
 * opacity to draw with.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

void Graphic::LiveChanged(bool live) {
    UIRegistry::Current().Track(this, live);
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

float Graphic::EffectiveAlpha() const {
    // Groups on the object itself count too: color.a of 0.5 with one group of 0.5 gives 0.25.
    return color.a * CanvasGroup::EffectOn(*gameObject()).alpha;
}

}  // namespace engine
