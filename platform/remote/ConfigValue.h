// ConfigValue: one remote value as the remote-configuration service hands it out. The value is
// kept as text and read as text, boolean or 64-bit integer. The default-constructed value is the
// empty value: "" as text, false as boolean, 0 as integer.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

class ConfigValue {
  public:
    ConfigValue() = default;
    explicit ConfigValue(std::string text) : _text(std::move(text)) {}

    const std::string& StringValue() const { return _text; }
    // "true", "t", "yes", "y", "on", "1" read as true and "false", "f", "no", "n", "off", "0" as
    // false, in any letter case; other text throws std::invalid_argument.
    bool BooleanValue() const;
    // Decimal digits with an optional sign; other text throws std::invalid_argument and a number
    // outside the 64-bit range throws std::out_of_range.
    std::int64_t LongValue() const;

    bool operator==(const ConfigValue&) const = default;

  private:
    std::string _text;
};

// A set of remote values by key, as a service keeps them.
using ConfigValues = std::map<std::string, std::string>;
std::vector<std::string> KeysOf(const ConfigValues& values);
// The value of `key`, or the empty value.
ConfigValue ValueOf(const ConfigValues& values, const std::string& key);

}  // namespace platform
