// Numbers written for people and for analytics: plain decimals with the fewest digits that
// read back as the same value.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "engine/core/DecimalText.h"

namespace {

using engine::DecimalText;

// The expected strings are literals, so the format itself is pinned: no exponent, no trailing
// ".0", and a leading zero before the point.
TEST(DecimalText, NumbersArePlainDecimalsThatReadBackExactly) {
    // 1e21 and 1e-7 are sizes that shortest formatting usually writes with an exponent; 0.1 + 0.2
    // needs 17 digits, since "0.3" would read back as a different double.
    const std::pair<double, const char*> doubles[] = {
        {0.0005, "0.0005"},
        {0.0125, "0.0125"},
        {2, "2"},
        {-0.5, "-0.5"},
        {1e21, "1000000000000000000000"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "0.0000001"},
    };
    for (const auto& [value, text] : doubles) {
        EXPECT_EQ(DecimalText(value), text) << text;
    }
    // Floats need their own digits: 1.9833333f widened to double would take many more to read back
    // exactly. Negative zero keeps its sign.
    const std::pair<float, const char*> floats[] = {
        {-1.9524246e-05f, "-0.000019524246"},
        {1.9833333f, "1.9833333"},
        {2.f, "2"},
        {2.f, "2"},
        {0.f, "0"},
        {-0.f, "-0"},
    };
    for (const auto& [value, text] : floats) {
        EXPECT_EQ(DecimalText(value), text) << text;
    }
    // The ends of the range give the longest texts: max has 309 digits before the point, and
    // denorm_min has its first nonzero digit 324 places after it.
    for (double value :
         {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), -123.456}) {
        const std::string text = DecimalText(value);
        EXPECT_EQ(text.find('e'), std::string::npos) << text;
        // If nothing can be parsed, back stays 0, which equals none of the three values, so the
        // check below fails.
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
    }
    EXPECT_EQ(DecimalText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(DecimalText(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(DecimalText(std::nan("")), "nan");
}

// Against the standard library's shortest form: the same digits, and they read back exactly.
TEST(DecimalText, ReadsBackAsTheSameNumberWithTheStandardLibrarysDigits) {
    // The fixed seed keeps a failure repeatable with the same build.
    std::mt19937_64 random(5);
    // Reduces either notation to its significant digits, so that only these are compared: "0.0015"
    // and "1.5e-03" both become "15", and "1200" and "1.2e+03" both become "12".
    const auto digitsOf = [](std::string text) {
        if (auto e = text.find('e'); e != std::string::npos) text.erase(e);
        std::string digits;
        for (char c : text)
            if (c >= '0' && c <= '9') digits += c;
        digits.erase(0, digits.find_first_not_of('0'));
        digits.erase(digits.find_last_not_of('0') + 1);
        return digits;
    };
    for (int i = 0; i < 2000; ++i) {
        // Shifting by 11 leaves 53 bits, which a double holds exactly. The exponent runs from -150
        // to 49, so values stay below 2^102 and the cast to float can't overflow. The remainder is
        // cast to int before 150 is subtracted, as unsigned arithmetic would wrap.
        const double value =
            std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 150);
        const float single = static_cast<float>(value);
        const std::string text = engine::DecimalText(value);
        EXPECT_EQ(engine::ParseDecimal(text), value) << text;
        char shortest[64];
        // to_chars writes no terminating zero, so the string is bounded by the returned end
        // pointer.
        EXPECT_EQ(
            digitsOf(text),
            digitsOf(std::string(
                shortest, std::to_chars(shortest, shortest + 64, value, std::chars_format::scientific).ptr)));
        const std::string singleText = engine::DecimalText(single);
        // Read straight into a float, so the text is rounded only once.
        EXPECT_EQ(std::strtof(singleText.c_str(), nullptr), single) << singleText;
        EXPECT_EQ(digitsOf(singleText),
                  digitsOf(std::string(
                      shortest,
                      std::to_chars(shortest, shortest + 64, single, std::chars_format::scientific).ptr)));
    }
}

TEST(DecimalText, ParsesWholeDecimalNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // The whole text has to be a number: a leading space or plus, a trailing letter or an
    // unfinished exponent gives no value. So does 1e400, which overflows a double, although
    // infinity is accepted when spelled out.
    for (const Case& c : std::vector<Case>{{"1.5", 1.5},
                                           {"-2", -2.0},
                                           {".5", 0.5},
                                           {"5.", 5.0},
                                           {"2e-3", 0.002},
                                           {"1E3", 1000.0},
                                           {"", std::nullopt},
                                           {"-", std::nullopt},
                                           {".", std::nullopt},
                                           {"+1", std::nullopt},
                                           {"1.5s", std::nullopt},
                                           {" 1", std::nullopt},
                                           {"0x10", std::nullopt},
                                           {"1e", std::nullopt},
                                           {"1e400", std::nullopt}}) {
        EXPECT_EQ(engine::ParseDecimal(c.text), c.value) << c.text;
    }
    EXPECT_EQ(engine::ParseDecimal("inf"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(engine::ParseDecimal("-Infinity"), -std::numeric_limits<double>::infinity());
    // NaN is unequal even to itself, so EXPECT_EQ can't be used here.
    EXPECT_TRUE(std::isnan(*engine::ParseDecimal("nan")));
}

}  // namespace
