/*
 * Checks how a ConfigValue reads its text as a boolean, a 64-bit integer or a string, with empty
 * text giving false, 0 or "" and unreadable text an exception.
 */
#include <gtest/gtest.h>

#include "platform/remote/ConfigValue.h"

namespace {

using platform::ConfigValue;

TEST(ConfigValue, ReadsBooleans) {
    for (const char* text : {"true", "True", "1", "yes", "on", "t", "Y"}) {
        EXPECT_TRUE(ConfigValue(text).BooleanValue()) << text;
    }
    for (const char* text : {"false", "FALSE", "0", "no", "off", "f", "n", ""}) {
        EXPECT_FALSE(ConfigValue(text).BooleanValue()) << text;
    }
    for (const char* text : {"2", "maybe", " true"}) {
        EXPECT_THROW(ConfigValue(text).BooleanValue(), std::invalid_argument) << text;
    }
}

TEST(ConfigValue, ReadsSixtyFourBitIntegers) {
    const struct {
        const char* text;
        std::int64_t expected;
    } cases[] = {{"30", 30}, {"-7", -7}, {"+12", 12}, {"", 0}, {"9223372036854775807", INT64_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(ConfigValue(c.text).LongValue(), c.expected) << c.text;
    // The whole text has to be a number: "30s" is refused and not read as 30, and a leading blank
    // is not skipped.
    for (const char* text : {"30s", "3.5", "+", "+-1", "abc", " 1"}) {
        EXPECT_THROW(ConfigValue(text).LongValue(), std::invalid_argument) << text;
    }
    // One more than INT64_MAX is well formed but too large, hence the different exception.
    EXPECT_THROW(ConfigValue("9223372036854775808").LongValue(), std::out_of_range);
}

TEST(ConfigValue, EmptyValueReadsAsNothing) {
    const ConfigValue empty;
    EXPECT_EQ(empty.StringValue(), "");
    EXPECT_FALSE(empty.BooleanValue());
    EXPECT_EQ(empty.LongValue(), 0);
}

}  // namespace
