#include "content/startup/ForceUpdatePopUp.h"

#include "content/screens/Controls.h"
#include "content/startup/BoundText.h"
#include "content/startup/Palette.h"
#include "content/startup/Placements.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace content {

namespace {

// The pop-up's dimmed screen, card and buttons, with the kit's hold on the two buttons that
// a forced update turns into a quit.
void BuildForceUpdateContent(engine::GameObject* popup, ZELK::ZELK3rdLib& kitRoot) {
    const engine::Ref<engine::GameObject> popupRef(popup);

    engine::Button* blackPanel =
        MakeButton(popup, "_forceUpdateBlackPanel", Stretch(), {}, {}, 0, {0, 0, 0, 0.9f});
    blackPanel->onClick.AddPersistentListener(popupRef, &engine::GameObject::SetActive, false);

    engine::GameObject* card =
        MakeImage(popup, "card", Centered(0, 0, 510, 500), "Textures/UI/popup", palette::kCard)->gameObject();
    MakeImage(card, "logo", TopCentred(24, 120, 120), "Textures/UI/logo");
    MakeBoundText(card, "title", TopCentred(156, 480, 50), "UPDATE AVAILABLE", 28, palette::kAccent);
    MakeBoundText(card, "body", TopCentred(210, 490, 80),
                  "A NEW VERSION IS READY. PLEASE UPDATE TO KEEP PLAYING.", 18, palette::kText);

    engine::Button* update = MakeBoundButton(card, "GotoMarket", TopCentred(300, 360, 88),
                                             "Textures/UI/button_primary", "UPDATE NOW", 30);
    update->onClick.AddPersistentListener(engine::Ref<ZELK::ZELK3rdLib>(&kitRoot),
                                          &ZELK::ZELK3rdLib::GotoMarket);

    engine::Button* no = MakeBoundButton(card, "_forceUpdateNo", TopCentred(400, 260, 72),
                                         "Textures/UI/button_neutral", "LATER", 24);
    no->onClick.AddPersistentListener(popupRef, &engine::GameObject::SetActive, false);

    kitRoot.setForceUpdateBlackPanel(blackPanel);
    kitRoot.setForceUpdateNo(no);
    // Taps on the pop-up are the pop-up's, never a shot of the weapon under it.
    MarkUI(popup);
}

}  // namespace

engine::GameObject* BuildForceUpdatePopUp(engine::GameObject* parent, ZELK::ZELK3rdLib& kitRoot) {
    engine::GameObject* popup = MakeElement(parent, "_popupForceUpdate", Stretch());
    MarkUI(popup);
    popup->SetActive(false);
    kitRoot.setPopupForceUpdate(popup);
    // Shown only when the store has a newer version: its content is made the first time it shows.
    const engine::Ref<ZELK::ZELK3rdLib> kit(&kitRoot);
    popup->BuildOnFirstShow([kit](engine::GameObject& shown) {
        if (kit) BuildForceUpdateContent(&shown, *kit);
    });
    return popup;
}

}  // namespace content
