/*
 * Subscribes the component to two bus topics on Awake, removes the same pairs on OnDestroy, and
 * forwards each notification to a virtual hook. A subclass that overrides either method must call
 * the base's, or it hears nothing or leaves its callbacks on the bus.
 */
#include "foundation/BaseGameState.h"

#include "foundation/Observer.h"
#include "foundation/ObserverKey.h"

namespace game {

void BaseGameState::Awake() {
    Observer::Instance().AddObserver(ObserverKey::GameStateUpdated, {this, &BaseGameState::UpdateGameState});
    Observer::Instance().AddObserver(ObserverKey::GamePhaseUpdated, {this, &BaseGameState::UpdateGamePhase});
}

void BaseGameState::OnDestroy() {
    Observer::Instance().RemoveObserver(ObserverKey::GameStateUpdated,
                                        {this, &BaseGameState::UpdateGameState});
    Observer::Instance().RemoveObserver(ObserverKey::GamePhaseUpdated,
                                        {this, &BaseGameState::UpdateGamePhase});
}

void BaseGameState::UpdateGameState(std::any) {
    GameStateChanged();
}

void BaseGameState::UpdateGamePhase(std::any data) {
    GamePhaseChanged(std::any_cast<Common::GamePhase>(data));
}

}  // namespace game
