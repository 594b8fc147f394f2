// ColorPicker: picks the stun gun's spark colour from the colour picture under the finger.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ColorPicker : public engine::Component {
  public:
    // The rectangle the picture is drawn in, and the picture itself (readable by pixel).
    engine::Ref<engine::RectTransform> texture;
    std::shared_ptr<engine::Texture2D> refTexture;

    // Bound in the editor to the picture's click.
    void OnClickPicker() { SetColor(); }

  private:
    void SetColor();
};

}  // namespace game
