// The app's command line: times are finite numbers of seconds within a simulated week.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "hosts/session/HostOptions.h"

namespace {

TEST(CommandLine, TimesAreFiniteSecondsWithinAWeek) {
    for (const char* option : {"--seconds", "--after"}) {
        // 604801 is one second past the week (7 × 86400 = 604800), and 1e400 is too large for a
        // double.
        for (const char* word : {"nan", "inf", "-inf", "-1", "1e300", "1e400", "604801", "2x", ""}) {
            SCOPED_TRACE(std::string(option) + " " + word);
            try {
                // Only std::invalid_argument counts as a refusal: another type, such as
                // std::out_of_range, would escape the catch and end both loops early.
                hosts::HostOptions::Parse({option, word});
                ADD_FAILURE() << "accepted";
            } catch (const std::invalid_argument& error) {
                EXPECT_NE(std::string(error.what()).find(option), std::string::npos) << error.what();
            }
        }
    }
    // The upper bound is inclusive, so exactly 604800 must parse.
    const auto options = hosts::HostOptions::Parse({"--seconds", "604800", "--after", "2.5"});
    EXPECT_EQ(options.seconds, 604800);
    EXPECT_EQ(options.screenshotAfter, 2.5);
}

}  // namespace
