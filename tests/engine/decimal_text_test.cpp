// Numbers written for people and for analytics: plain decimals with the fewest digits that
// read back as the same value.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/DecimalText.h"

namespace {

using engine::DecimalText;

TEST(DecimalText, NumbersArePlainDecimalsThatReadBackExactly) {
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
    const std::pair<float, const char*> floats[] = {
        {-1.9524246e-05f, "-0.000019524246"},
        {1.9833333f, "1.9833333"},
        {2.f, "2"},
        {0.f, "0"},
    };
    for (const auto& [value, text] : floats) {
        EXPECT_EQ(DecimalText(value), text) << text;
    }
    for (double value :
         {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), -123.456}) {
        const std::string text = DecimalText(value);
        EXPECT_EQ(text.find('e'), std::string::npos) << text;
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
    }
    EXPECT_EQ(DecimalText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(DecimalText(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(DecimalText(std::nan("")), "nan");
}

}  // namespace
