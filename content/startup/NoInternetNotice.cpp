#include "content/startup/NoInternetNotice.h"

#include "content/startup/BoundText.h"
#include "content/startup/Palette.h"
#include "engine/ui/Image.h"

namespace content {

engine::GameObject* BuildNoInternetNotice(engine::GameObject* parent) {
    const Placement card{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 96}, {500, 150}};
    engine::Image* background =
        MakeImage(parent, "_noInternetDebug", card, "Textures/UI/panel", palette::kCard);
    engine::GameObject* notice = background->gameObject();
    MakeImage(notice, "icon", TopLeft(20, 27, 96, 96), "Textures/UI/no_internet", palette::kWarning);
    MakeBoundText(notice, "title", TopLeft(132, 18, 350, 44), "NO INTERNET CONNECTION", 24, palette::kText,
                  engine::TextAnchor::MiddleLeft);
    MakeBoundText(notice, "body", TopLeft(132, 64, 350, 70), "PLEASE CHECK YOUR CONNECTION AND TRY AGAIN", 18,
                  palette::kMutedText, engine::TextAnchor::UpperLeft);
    for (auto* graphic : notice->GetComponentsInChildren<engine::Graphic>(true))
        graphic->raycastTarget = false;
    notice->SetActive(false);
    return notice;
}

}  // namespace content
