#include "engine/core/DecimalText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {
namespace {

// "d.ddde±x" as written by printf's %e (with the locale's point, whatever it is) in full.
std::string WithoutExponent(const char* scientific) {
    std::string_view text(scientific);
    std::string result;
    if (text.front() == '-') {
        result = "-";
        text.remove_prefix(1);
    }
    const auto e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (std::isdigit(static_cast<unsigned char>(c))) digits.push_back(c);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    if (exponent < 0) {
        result += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (digits.size() <= static_cast<std::size_t>(exponent) + 1) {
        result += digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        result += digits.substr(0, whole) + "." + digits.substr(whole);
    }
    return result;
}

// printf rounds to the nearest p digits, so the first p that reads back is the shortest form.
template <class Number, class ReadBack>
std::string Shortest(Number value, int maxDigits, ReadBack readBack) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char text[40];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        if (readBack(text) == value) break;
    }
    return WithoutExponent(text);
}

// The text of the value this thread wrote last, kept: a value is often written twice or more
// running (a held stun gun's energy lines write each energy level three times), and finding the
// shortest form takes several passes of printf. Values are told apart by their bits (0 from -0).
template <class Bits, class Number, class Write>
std::string Remembered(Number value, Write write) {
    static_assert(sizeof(Bits) == sizeof(Number));
    thread_local bool known = false;
    thread_local Bits lastBits = 0;
    thread_local std::string lastText;
    Bits bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    if (!known || bits != lastBits) {
        lastText = write(value);
        lastBits = bits;
        known = true;
    }
    return lastText;
}

bool SameLetters(std::string_view text, std::string_view word) {
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// A minus sign, digits with at most one point (at least one digit), then an optional exponent.
bool IsDecimal(std::string_view text) {
    std::size_t i = 0;
    const auto digitsFrom = [&] {
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        return i - start;
    };
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t mantissa = digitsFrom();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digitsFrom();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (digitsFrom() == 0) return false;
    }
    return i == text.size();
}

}  // namespace

std::string DecimalText(double value) {
    return Remembered<std::uint64_t>(value, [](double v) {
        return Shortest(v, 17, [](const char* text) { return std::strtod(text, nullptr); });
    });
}

std::string DecimalText(float value) {
    return Remembered<std::uint32_t>(value, [](float v) {
        return Shortest(v, 9, [](const char* text) { return std::strtof(text, nullptr); });
    });
}

std::optional<double> ParseDecimal(std::string_view text) {
    std::string_view unsigned_ = text;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) unsigned_.remove_prefix(1);
    if (SameLetters(unsigned_, "inf") || SameLetters(unsigned_, "infinity")) {
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    if (SameLetters(unsigned_, "nan")) return negative ? -std::nan("") : std::nan("");
    if (!IsDecimal(text)) return std::nullopt;
    // The C library's reader, in the "C" locale these builds never leave (its point is '.'); a
    // number too large for a double is refused, one too small to tell from zero reads as it.
    const std::string digits(text);
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size()) return std::nullopt;
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
}

}  // namespace engine
