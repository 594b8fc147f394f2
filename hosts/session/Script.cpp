/*
 * Turns script text into a list of checked commands. Script::Parse walks the text line by line,
 * drops comments, splits the rest into words, and checks the verb and its word count against one
 * table before looking at the values. The first bad line throws, so a caller gets either the whole
 * script or none of it.
 */
#include "hosts/session/Script.h"

#include <cctype>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>

#include "engine/core/DecimalText.h"

namespace hosts {

namespace {

struct Shape {
    int arguments;  // how many words follow the verb
    const char* usage;
};

// The one list of verbs the parser accepts. A verb added here also needs a branch in
// ScriptRunner::Execute, or it parses and then fails when it runs.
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
        {"back", {0, "back"}},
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

// `what` is the argument's name in the usage text, so the error says which word is wrong.
double ParseNumber(const std::string& word, int line, const char* what) {
    const std::optional<double> value = engine::ParseDecimal(word);
    if (!value || !std::isfinite(*value)) {
        throw ScriptError(line, std::string(what) + " must be a finite number, not '" + word + "'");
    }
    return *value;
}

// The words of `line`, split at spaces, tabs and the other white-space characters.
std::vector<std::string> WordsOf(std::string_view line) {
    std::vector<std::string> words;
    // The cast matters: isspace is undefined for negative values, which the bytes of non-ASCII
    // text can be where char is signed.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = 0; at < line.size();) {
        if (space(line[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && !space(line[end]))
            ++end;
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

}  // namespace

Script Script::Parse(std::string_view text) {
    Script script;
    int line = 0;
    for (std::size_t start = 0; start < text.size();) {
        // Counted before blank lines are skipped, so numbers match what an editor shows.
        ++line;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        // Steps over the newline. With no final newline, `end` is the text's size and `start` goes
        // one past it, which ends the loop.
        start = end + 1;
        // A '#' cuts the line even inside a word: "click a#b" becomes "click a".
        if (auto hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        std::vector<std::string> words = WordsOf(raw);
        if (words.empty()) continue;
        ScriptCommand command;
        command.line = line;
        command.verb = std::move(words.front());
        command.args.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
        auto shape = shapes().find(command.verb);
        if (shape == shapes().end()) throw ScriptError(line, "unknown command '" + command.verb + "'");
        // Words cannot be quoted, so "click Big Gun" has two arguments where one is expected and
        // is refused.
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
        // The table can only check that two words follow; their values are checked here, so the
        // runner can take whatever is not "on" as off.
        if (command.verb == "ads" &&
            (command.args[0] != "fill" || (command.args[1] != "on" && command.args[1] != "off"))) {
            throw ScriptError(line, "expected: ads fill on|off");
        }
        script._commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace hosts
