#include "engine/core/DecimalText.h"

#include <charconv>

namespace engine {

namespace {

template <class Number>
std::string Fixed(Number value) {
    // The largest double in fixed form has 309 digits before the point.
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    return std::string(digits, result.ptr);
}

}  // namespace

std::string DecimalText(double value) {
    return Fixed(value);
}

std::string DecimalText(float value) {
    return Fixed(value);
}

}  // namespace engine
