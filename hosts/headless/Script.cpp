/*
 * Turns script text into a list of checked commands, one per line. Parse strips the comment,
 * splits the line into a verb and its words, looks the verb up in the table for its word count,
 * then converts and checks the arguments of the verbs that need it. The first bad line throws a
 * ScriptError with its number, so a caller gets a whole script or none.
 */
#include "hosts/headless/Script.h"

#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/DecimalText.h"

namespace hosts {

namespace {

struct Shape {
    int arguments;  // how many words follow the verb
    const char* usage;
};

const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> table = {
        {"wait", {1, "wait SECONDS"}},
        {"click", {1, "click NAME"}},
        {"click-gun", {1, "click-gun GUNID"}},
        {"press", {2, "press X Y"}},
        {"move", {2, "move X Y"}},
        {"release", {0, "release"}},
        {"hold", {1, "hold SECONDS"}},
        {"shake", {0, "shake"}},
        {"offline", {0, "offline"}},
        {"online", {0, "online"}},
        {"background", {0, "background"}},
        {"foreground", {0, "foreground"}},
        {"ads", {2, "ads fill on|off"}},
        {"ad-close", {0, "ad-close"}},
        {"ad-click", {0, "ad-click"}},
        {"screenshot", {1, "screenshot FILE"}},
    };
    return table;
}

// Takes the entire word or throws; `what` names the argument in the message. Infinities and NaN
// are refused here, so the range tests in Parse can rely on ordinary comparisons.
double ParseNumber(const std::string& word, int line, const char* what) {
    const std::optional<double> value = engine::ParseDecimal(word);
    if (!value || !std::isfinite(*value)) {
        throw ScriptError(line, std::string(what) + " must be a finite number, not '" + word + "'");
    }
    return *value;
}

}  // namespace

Script Script::Parse(std::string_view text) {
    std::istringstream lines{std::string(text)};
    return Parse(lines);
}

Script Script::Parse(std::istream& text) {
    Script script;
    std::string raw;
    // The count rises on blank and comment lines too, since continue still runs the increment;
    // errors therefore give the line number in the file.
    for (int line = 1; std::getline(text, raw); ++line) {
        // A # cuts the line even inside a word: "screenshot a#b.png" becomes "screenshot a".
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        ScriptCommand command;
        command.line = line;
        if (!(words >> command.verb)) continue;
        // There is no quoting, so a file name with a space in it counts as two arguments and fails
        // the check below.
        for (std::string word; words >> word;)
            command.args.push_back(word);
        auto shape = shapes().find(command.verb);
        if (shape == shapes().end()) throw ScriptError(line, "unknown command '" + command.verb + "'");
        if (static_cast<int>(command.args.size()) != shape->second.arguments) {
            throw ScriptError(line, std::string("expected: ") + shape->second.usage);
        }
        if (command.verb == "wait" || command.verb == "hold") {
            command.number = ParseNumber(command.args[0], line, "SECONDS");
            if (command.number < 0) throw ScriptError(line, "SECONDS cannot be negative");
            if (command.number > kMaxSeconds) {
                throw ScriptError(line, "SECONDS can be at most " +
                                            std::to_string(static_cast<int>(kMaxSeconds)) + " (a week)");
            }
        }
        if (command.verb == "press" || command.verb == "move") {
            command.x = static_cast<float>(ParseNumber(command.args[0], line, "X"));
            command.y = static_cast<float>(ParseNumber(command.args[1], line, "Y"));
        }
        // The count check above has already made sure that both words exist.
        if (command.verb == "ads" &&
            (command.args[0] != "fill" || (command.args[1] != "on" && command.args[1] != "off"))) {
            throw ScriptError(line, "expected: ads fill on|off");
        }
        script._commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace hosts
