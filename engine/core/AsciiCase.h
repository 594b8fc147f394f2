#pragma once
// AsciiCase: comparing names that are case-insensitive by protocol (URL schemes, HTTP header
// names), letter by letter in ASCII, whatever the process's locale.
#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

// Whether `a` and `b` are the same name, ASCII letters compared without case.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace engine
