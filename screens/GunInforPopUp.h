#pragma once
// GunInforPopUp: the weapon-information pop-up of the special-gun screen: the name, the
// description and the picture of the weapon in hand. The weapon itself is hidden while the
// pop-up is open so that it does not show through.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class UnitBase;

class GunInforPopUp : public engine::Component {
  public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Text> gunName;
    engine::Ref<engine::Text> gunDetails;
    engine::Ref<engine::Image> imageGun;
    // The scrolling description, put back at its top on opening.
    engine::Ref<engine::RectTransform> rectTransformText;
    // Height of the weapon picture.
    float heightStun = 144;

    // Binds the close button.
    void Start() override;
    // Fills the pop-up for the weapon in hand; the caller shows it and pauses the game.
    void OpenPopUp(UnitBase* unitPicked);
    // Hides the pop-up and shows the weapon again; play resumes 0.1 s later.
    void ClosePopUp();
    void ChangeState();
};

}  // namespace game
