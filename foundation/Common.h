#pragma once
// The game-state enumerations shared by the game's subsystems, with the names their members
// are written under in log lines and analytics values.
#include <array>
#include <cstdint>
#include <string_view>

namespace Common {

// The animation state a weapon is asked to show.
enum class GunState : std::int32_t { Idle = 0, Shoot = 1, AmmoOut = 2, Reload = 3 };

// None: no weapon in hand. Play: input fires the weapon in hand. AmmoOut: the weapon is empty
// and waits for a reload. Pause: a pop-up or information panel covers the game.
enum class GamePhase : std::int32_t { None = 0, Play = 1, AmmoOut = 2, Pause = 3 };

// One shot per tap, fire while the finger is held, or fire on each shake of the phone.
enum class GameMode : std::int32_t { Single = 0, Hold = 1, Shake = 2 };

// HOME: the weapon lists. GAMEPLAY: a weapon screen with a weapon in hand. NONE is never set.
enum class ScreenState : std::int32_t { HOME = 0, GAMEPLAY = 1, NONE = 2 };

inline constexpr std::array<std::string_view, 4> GunStateNames = {"Idle", "Shoot", "AmmoOut", "Reload"};
inline constexpr std::array<std::string_view, 4> GamePhaseNames = {"None", "Play", "AmmoOut", "Pause"};
inline constexpr std::array<std::string_view, 3> GameModeNames = {"Single", "Hold", "Shake"};
inline constexpr std::array<std::string_view, 3> ScreenStateNames = {"HOME", "GAMEPLAY", "NONE"};

// The member's name; throws std::out_of_range for a value that names no member.
std::string_view to_string(GunState value);
std::string_view to_string(GamePhase value);
std::string_view to_string(GameMode value);
std::string_view to_string(ScreenState value);

}  // namespace Common
