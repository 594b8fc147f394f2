#include "content/startup/NoAdNotice.h"

#include "content/startup/BoundText.h"
#include "content/startup/Palette.h"
#include "engine/ui/Image.h"
#include "screens/AdPopUpMoving.h"

namespace content {

engine::GameObject* BuildNoAdNotice(engine::GameObject* parent) {
    // The notice fades its first image and its first label, so the card comes before the text.
    engine::Image* card = MakeImage(parent, "_popUpNoAd", Centered(0, 220, 480, 84),
                                    "Textures/UI/button_neutral", palette::kCard);
    card->raycastTarget = false;
    engine::GameObject* notice = card->gameObject();
    MakeBoundText(notice, "textNoAd", Stretch(12), "NO AD AVAILABLE RIGHT NOW. TRY AGAIN LATER.", 20,
                  palette::kText);
    notice->AddComponent<game::AdPopUpMoving>();
    notice->SetActive(false);
    return notice;
}

}  // namespace content
