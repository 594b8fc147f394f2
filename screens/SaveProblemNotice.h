#pragma once
// SaveProblemNotice: tells the person, in the current language, while their progress cannot be
// saved (SaveStatus): a card with "Your progress can't be saved: storage is full", or with the
// other reason when storage refuses writes for another cause. The card shows when the problem
// begins and goes when the writes succeed again; it lets taps through. The component sits on
// an object that stays active, the card below it.
#include "engine/core/Ref.h"
#include "engine/prefs/SaveStatus.h"
#include "kit/localisation/LanguageChild.h"

namespace game {

class SaveProblemNotice : public engine::Component {
  public:
    static constexpr const char* FullKey = "Your progress can't be saved: storage is full";
    static constexpr const char* UnwritableKey = "Your progress can't be saved: storage cannot be written";

    // The card, inactive until a problem shows.
    engine::Ref<engine::GameObject> _card;
    // Its message.
    engine::Ref<ZELK::LanguageChild> _message;

    void Update() override;

  private:
    engine::SaveStatus::Problem _shown = engine::SaveStatus::Problem::None;
};

}  // namespace game
