#pragma once
// Console: the hosts' own lines on standard output and standard error, written through C stdio.
// A launch never sets up the C++ standard streams: their start (eight streams and the locale
// behind them) costs a launch more than its own start-up code does.
#include <filesystem>
#include <string>
#include <string_view>

namespace hosts {

class Console {
  public:
    static void Out(std::string_view text);
    static void Error(std::string_view text);
    // `path` in double quotes, with a backslash before each quote or backslash in it: a path as
    // a stream writes it.
    static std::string Quoted(const std::filesystem::path& path);
    // `value` as a stream writes a double by default: up to six significant digits.
    static std::string Number(double value);
};

}  // namespace hosts
