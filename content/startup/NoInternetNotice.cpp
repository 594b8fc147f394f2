#include "content/startup/NoInternetNotice.h"

#include "content/startup/BoundText.h"
#include "content/startup/Palette.h"
#include "content/startup/Placements.h"
#include "engine/ui/Image.h"

namespace content {

namespace {

// A dark red, so that the notice stands out over the dark screens.

// The notice's icon and texts.
void BuildNoticeContent(engine::GameObject* notice) {
    MakeImage(notice, "icon", TopLeft(16, 24, 72, 72), "Textures/UI/no_internet");
    MakeBoundText(notice, "title", TopLeft(100, 18, 404, 40), "NO INTERNET CONNECTION", 22, palette::kText,
                  engine::TextAnchor::MiddleLeft);
    MakeBoundText(notice, "body", TopLeft(100, 62, 404, 40), "PLEASE CHECK YOUR CONNECTION AND TRY AGAIN", 15,
                  palette::kText, engine::TextAnchor::MiddleLeft);
    for (auto* graphic : notice->GetComponentsInChildren<engine::Graphic>(true))
        graphic->raycastTarget = false;
}

}  // namespace

engine::GameObject* BuildNoInternetNotice(engine::GameObject* parent) {
    engine::Image* background =
        MakeImage(parent, "_noInternetDebug", TopCentred(96, 520, 120), {}, palette::kNotice);
    background->raycastTarget = false;
    engine::GameObject* notice = background->gameObject();
    notice->SetActive(false);
    // Made the first time the device is found offline, which most sessions never are.
    notice->BuildOnFirstShow([](engine::GameObject& shown) { BuildNoticeContent(&shown); });
    return notice;
}

}  // namespace content
