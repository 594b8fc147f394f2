/*
 * Fills the weapon pop-up from the picked unit and, on closing, brings the weapon back and
 * schedules the resumption of play.
 */
#include "screens/GunInforPopUp.h"

#include "gameplay/GameManager.h"
#include "gameplay/UnitBase.h"
#include "screens/IconSize.h"
#include "screens/PopUpClosing.h"

namespace game {

void GunInforPopUp::Start() {
    closeBtn->onClick.AddListener({this, &GunInforPopUp::ClosePopUp});
}

void GunInforPopUp::OpenPopUp(UnitBase* unitPicked) {
    // The matching TurnOnGun(true) is in ClosePopUp, so closing by another route would leave the
    // weapon hidden.
    GameManager::Instance()->TurnOnGun(false);
    gunName->text = unitPicked->subInfoUnit.gunName;
    gunDetails->text = unitPicked->subInfoUnit.gunDes;
    rectTransformText->anchoredPosition = {0, 0};
    imageGun->sprite = unitPicked->mainInfoUnit.iconUnit;
    // Comes after the sprite is set, so that the new picture is the one fitted.
    FitIconToHeight(*imageGun, heightStun);
}

void GunInforPopUp::ClosePopUp() {
    // A delayed call outlives the hiding below.
    Invoke("ChangeState", 0.1f, [this] { ChangeState(); });
    GameManager::Instance()->TurnOnGun(true);
    gameObject()->SetActive(false);
}

void GunInforPopUp::ChangeState() {
    ResumePlayAfterPopUp();
}

}  // namespace game
