/*
 * Reads the text of a remote value as a boolean or a 64-bit integer, and looks up keys and values
 * in a ConfigValues map. Both readers turn empty text into the default (false or 0), accept other
 * text only when all of it matches, and otherwise throw, so a malformed value is not mistaken for
 * an absent one.
 */
#include "platform/remote/ConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string_view>

namespace platform {

namespace {

std::string Lowered(const std::string& text) {
    std::string lowered = text;
    // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative numbers,
    // for which its behaviour is undefined.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

bool IsOneOf(const std::string& text, const std::array<std::string_view, 6>& words) {
    return std::find(words.begin(), words.end(), text) != words.end();
}

}  // namespace

bool ConfigValue::BooleanValue() const {
    static constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array<std::string_view, 6> kFalse = {"0", "false", "f", "no", "n", "off"};
    if (_text.empty()) return false;
    const std::string lowered = Lowered(_text);
    if (IsOneOf(lowered, kTrue)) return true;
    if (IsOneOf(lowered, kFalse)) return false;
    throw std::invalid_argument("remote value is not a boolean: \"" + _text + "\"");
}

std::int64_t ConfigValue::LongValue() const {
    if (_text.empty()) return 0;
    // from_chars takes no leading '+', which remote documents do write.
    const char* first = _text.data();
    const char* last = first + _text.size();
    // "+7" reads as 7, while "+" and "+-7" keep their plus so that from_chars refuses them.
    if (*first == '+' && _text.size() > 1 && first[1] != '-') ++first;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range("remote value is outside the 64-bit range: \"" + _text + "\"");
    }
    // from_chars stops at the first character outside the number, so "12abc" leaves end before
    // last and is refused instead of reading as 12.
    if (error != std::errc() || end != last) {
        throw std::invalid_argument("remote value is not an integer: \"" + _text + "\"");
    }
    return value;
}

std::vector<std::string> KeysOf(const ConfigValues& values) {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& [key, value] : values)
        keys.push_back(key);
    return keys;
}

// A key stored with empty text and a key that is absent give equal results.
ConfigValue ValueOf(const ConfigValues& values, const std::string& key) {
    const auto found = values.find(key);
    return found == values.end() ? ConfigValue() : ConfigValue(found->second);
}

}  // namespace platform
