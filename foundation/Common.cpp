/*
 * Turns the enumerations into their names through one bounds-checked table lookup, so each table
 * must list its names in the order of the enum's values.
 */
#include "foundation/Common.h"

#include <stdexcept>
#include <string>

namespace Common {
namespace {

template <std::size_t N, class E>
std::string_view NameIn(const std::array<std::string_view, N>& names, E value, const char* enumName) {
    // A negative value becomes a huge unsigned index, so the single check below rejects both ends
    // of the range.
    const auto index = static_cast<std::size_t>(value);
    if (index >= N) {
        throw std::out_of_range(std::string(enumName) + " has no member " +
                                std::to_string(static_cast<std::int32_t>(value)));
    }
    return names[index];
}

}  // namespace

std::string_view to_string(GunState value) {
    return NameIn(GunStateNames, value, "GunState");
}
std::string_view to_string(GamePhase value) {
    return NameIn(GamePhaseNames, value, "GamePhase");
}
std::string_view to_string(GameMode value) {
    return NameIn(GameModeNames, value, "GameMode");
}
std::string_view to_string(ScreenState value) {
    return NameIn(ScreenStateNames, value, "ScreenState");
}

}  // namespace Common
