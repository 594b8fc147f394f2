#pragma once
// The topics of the global event bus (Observer).
namespace game {

struct ObserverKey {
    // Payload: the new Common::GamePhase.
    static constexpr const char* GamePhaseUpdated = "GamePhaseUpdated";
    // Payload: none; nothing sends it, BaseGameState still listens.
    static constexpr const char* GameStateUpdated = "GameStateUpdated";
};

}  // namespace game
