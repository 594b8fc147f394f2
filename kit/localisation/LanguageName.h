#pragma once
// LanguageName: the languages of the app. A member's name is also its code in the translation
// table.
#include <cstdint>
#include <string>

namespace ZELK {

enum class LanguageName : std::int32_t { EN = 0, PO = 1, HI = 2, SP = 3 };

// The member's name ("EN", "PO", "HI", "SP"); a value outside the enumeration gives its decimal
// digits, which no table entry uses.
std::string to_string(LanguageName language);

}  // namespace ZELK
