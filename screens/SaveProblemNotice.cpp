/*
 * Polls the save status each frame and touches the card only when the problem changes; while no
 * card is bound, the change stays pending.
 */
#include "screens/SaveProblemNotice.h"

namespace game {

void SaveProblemNotice::Update() {
    const engine::SaveStatus::Problem problem = engine::SaveStatus::Current();
    if (problem == _shown || !_card) return;
    _shown = problem;
    if (problem != engine::SaveStatus::Problem::None && _message)
        _message->SetKey(problem == engine::SaveStatus::Problem::Full ? FullKey : UnwritableKey);
    _card->SetActive(problem != engine::SaveStatus::Problem::None);
}

}  // namespace game
