#include "gameplay/ColorPicker.h"

#include "engine/input/Input.h"
#include "engine/ui/Layout.h"
#include "gameplay/GameManager.h"

namespace game {

void ColorPicker::SetColor() {
    // The wheel's picture may still be coming (see where the stun view is built).
    if (!refTexture) return;
    engine::Vector2 pointer = engine::Input::mousePosition();
    engine::UIPlacement placement = engine::Layout::Place(*texture);
    engine::Rect onScreen = placement.screenRect();
    // The picture's rows count from its bottom while the screen's y grows downwards, so the
    // row runs up from the pivot. The rectangle is measured on the screen, so that a scaled
    // canvas maps the finger onto the pixel drawn under it.
    float columnScale = static_cast<float>(refTexture->width()) / onScreen.width;
    float rowScale = static_cast<float>(refTexture->height()) / onScreen.height;
    int column = static_cast<int>((pointer.x - placement.origin.x) * columnScale);
    int row = static_cast<int>((placement.origin.y - pointer.y) * rowScale);
    GameManager::Instance()->gunUnit->ChangeColorEffect(refTexture->GetPixel(column, row));
}

}  // namespace game
