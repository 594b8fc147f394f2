#pragma once
// GameConfig: the static game phase and play flags. Setting the phase announces it on the
// global bus under ObserverKey::GamePhaseUpdated.
#include "engine/core/Component.h"
#include "foundation/Common.h"

namespace game {

class GameConfig : public engine::Component {
  public:
    static Common::GamePhase gamePhase() { return game_phase; }
    static void setGamePhase(Common::GamePhase value);
    static bool autoPlay() { return auto_play; }
    static void setAutoPlay(bool value) { auto_play = value; }
    static bool IsTutorial() { return is_tutorial; }
    static void setIsTutorial(bool value) { is_tutorial = value; }

  private:
    static inline Common::GamePhase game_phase = Common::GamePhase::None;
    static inline bool auto_play = true;
    static inline bool is_tutorial = false;
};

}  // namespace game
