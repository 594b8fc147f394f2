/*
 * Reads the command line in one pass from left to right, so a repeated option keeps its last
 * value. Anything unknown, incomplete or out of range throws std::invalid_argument. How options
 * combine is not checked here.
 */
#include "hosts/session/HostOptions.h"

#include <cmath>
#include <stdexcept>

#include "hosts/session/Script.h"

namespace hosts {

namespace {
// stod stops at the first character it cannot use, so `used` is compared with the word's length:
// "5s" uses 1 of 2 characters and is refused. A word stod throws on ends in the same message
// through used = 0.
double ParseSeconds(const std::string& option, const std::string& word) {
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (word.empty() || used != word.size() || !std::isfinite(value) || value < 0 ||
        value > Script::kMaxSeconds) {
        throw std::invalid_argument(option + " needs a number of seconds from 0 to " +
                                    std::to_string(static_cast<int>(Script::kMaxSeconds)) + ", not '" + word +
                                    "'");
    }
    return value;
}
}  // namespace

HostOptions HostOptions::Parse(const std::vector<std::string>& args) {
    HostOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Steps i onto the value so that the loop does not read it as an option. The next word is
        // taken whatever it looks like: "--script --headless" names a file called --headless.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(word + " needs a value");
            return args[++i];
        };
        if (word == "--headless") {
            options.headless = true;
        } else if (word == "--help" || word == "-h") {
            options.help = true;
        } else if (word == "--data-dir") {
            options.dataDir = value();
        } else if (word == "--script") {
            options.script = value();
        } else if (word == "--seconds") {
            options.seconds = ParseSeconds(word, value());
        } else if (word == "--screenshot") {
            options.screenshot = value();
        } else if (word == "--after") {
            options.screenshotAfter = ParseSeconds(word, value());
        } else {
            throw std::invalid_argument("unknown option '" + word + "'");
        }
    }
    return options;
}

std::string HostOptions::Usage() {
    return "usage: gunsim [--headless] [--data-dir DIR] [--script FILE] [--seconds N]\n"
           "       gunsim --screenshot FILE --after SECONDS [--data-dir DIR]\n"
           "       gunsim save decode|encode [--passphrase P]\n";
}

}  // namespace hosts
