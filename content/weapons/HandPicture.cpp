/*
 * On Awake, loads the named sprite into the Image on the same object, if any.
 */
#include "content/weapons/HandPicture.h"

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace content {

void HandPicture::Awake() {
    if (auto* picture = GetComponent<engine::Image>()) picture->sprite = SpriteNamed(resource);
}

}  // namespace content
