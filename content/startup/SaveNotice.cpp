/*
 * Builds a stretched holder with a coloured card and a message bound to a text key, then gives the
 * holder a SaveProblemNotice that points at the card and at the message's language component.
 */
#include "content/startup/SaveNotice.h"

#include "content/startup/BoundText.h"
#include "content/startup/Palette.h"
#include "content/startup/Placements.h"
#include "engine/ui/Image.h"
#include "screens/SaveProblemNotice.h"

namespace content {

namespace {

// The no-internet notice's dark red: both say the app cannot do its whole job.

}  // namespace

engine::GameObject* BuildSaveNotice(engine::GameObject* parent) {
    engine::GameObject* holder = MakeElement(parent, "_saveNotice", Stretch());
    engine::Image* card = MakeImage(holder, "card", TopCentred(232, 520, 84), {}, palette::kNotice);
    engine::Text* message = MakeBoundText(card->gameObject(), "message", Stretch(12),
                                          game::SaveProblemNotice::FullKey, 20, palette::kText);
    // Neither graphic takes touches, so controls under the card can still be pressed.
    for (engine::Graphic* graphic :
         {static_cast<engine::Graphic*>(card), static_cast<engine::Graphic*>(message)})
        graphic->raycastTarget = false;
    card->gameObject()->SetActive(false);
    // On the holder, not the card: hiding the card leaves this component active.
    auto* notice = holder->AddComponent<game::SaveProblemNotice>();
    notice->_card = card->gameObject();
    notice->_message = message->gameObject()->GetComponent<ZELK::LanguageChild>();
    return holder;
}

}  // namespace content
