#pragma once
// DecimalText: a number as plain decimal text, never in exponent form, with the fewest digits
// that read back as the same value: 0.0005 → "0.0005", -1.9524246e-05f → "-0.000019524246",
// 2.0f → "2", 1e21 → "1000000000000000000000". A float keeps a float's digits ("1.9833333", not
// "1.98333334922790527"). Not-a-number and the infinities give "nan", "inf" and "-inf". The same
// on every build (the browser's standard library has no floating-point to_chars) and in every
// locale. Analytics values, the ad revenue, diagnostic lines and the JSON layer write numbers so.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string DecimalText(double value);
std::string DecimalText(float value);

// The whole of `text` read as a decimal number: an optional minus sign, digits with an optional
// point, an optional exponent ("-1.5", ".5", "2e-3"), or "inf", "infinity", "nan" in any letter
// case. Nothing for any other text, or for a number too large for a double.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace engine
