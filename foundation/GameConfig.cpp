/*
 * Stores the phase before announcing it, so listeners reading gamePhase() see the new value;
 * setting an unchanged phase announces it again.
 */
#include "foundation/GameConfig.h"

#include "foundation/Observer.h"
#include "foundation/ObserverKey.h"

namespace game {

void GameConfig::setGamePhase(Common::GamePhase value) {
    game_phase = value;
    Observer::Instance().Notify(ObserverKey::GamePhaseUpdated, value);
}

}  // namespace game
