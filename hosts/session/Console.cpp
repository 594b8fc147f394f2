/*
 * Writes by explicit length, so the text needs no terminating zero and may contain one.
 */
#include "hosts/session/Console.h"

#include <cstdio>

namespace hosts {

void Console::Out(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void Console::Error(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string Console::Quoted(const std::filesystem::path& path) {
    std::string quoted = "\"";
    for (char c : path.string()) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// Six significant digits turn 17.6 into "17.6" and 1234567 into "1.23457e+06".
std::string Console::Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace hosts
