#pragma once
// Script: the text of a scripted session, one command a line, '#' starting a comment.
// Parsing checks every line before anything runs, so a bad line is reported with its number
// and the session never half-runs.
//
//   wait SECONDS | click NAME | click-gun GUNID | press X Y | move X Y | release
//   hold SECONDS | shake | back | offline | online | background | foreground
//   ads fill on|off | ad-close | ad-click | screenshot FILE
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hosts {

struct ScriptCommand {
    int line = 0;
    std::string verb;               // "wait", "click", ...
    std::vector<std::string> args;  // as written
    double number = 0;              // SECONDS for wait/hold
    float x = 0, y = 0;             // for press/move
};

// A line that is not a command, or a command that cannot be carried out; says which line.
class ScriptError : public std::runtime_error {
  public:
    ScriptError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), _line(line) {}
    int line() const { return _line; }

  private:
    int _line;
};

class Script {
  public:
    // The longest wait or hold, in simulated seconds: a week.
    static constexpr double kMaxSeconds = 7 * 24 * 3600;

    // Throws ScriptError for the first bad line: an unknown command, a wrong number of words,
    // a number that is not finite, a time that is negative or longer than kMaxSeconds.
    static Script Parse(std::string_view text);
    const std::vector<ScriptCommand>& commands() const { return _commands; }

  private:
    std::vector<ScriptCommand> _commands;
};

}  // namespace hosts
