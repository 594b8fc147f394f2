#pragma once
// BaseGameState: a component base that turns the global bus's game-state and game-phase
// announcements into two operations for subclasses. It listens from its creation to its
// destruction.
#include <any>

#include "engine/core/Component.h"
#include "foundation/Common.h"

namespace game {

class BaseGameState : public engine::Component {
  public:
    void Awake() override;
    void OnDestroy() override;

  protected:
    virtual void GameStateChanged() {}
    virtual void GamePhaseChanged(Common::GamePhase gamePhase) { (void)gamePhase; }

  private:
    void UpdateGameState(std::any data);
    // The payload must be a Common::GamePhase; anything else throws std::bad_any_cast.
    void UpdateGamePhase(std::any data);
};

}  // namespace game
