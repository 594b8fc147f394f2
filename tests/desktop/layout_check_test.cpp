// The layout of every screen the app shows, in each of its four languages, measured with the
// fonts the desktop host draws with: texts that spill out of their place and controls under
// the ad banner are listed by screen.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/desktop/LayoutCheck.h"
#include "tests/desktop/ScreenTour.h"

namespace {

using gunsim::test::AppDriver;
using gunsim::test::LayoutCheck;
using gunsim::test::ScreenTour;

class LayoutCheckTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LayoutCheckTest, EveryTextFitsItsPlaceAndNoControlIsUnderTheBanner) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    hosts::FontBook fonts;
    LayoutCheck check(fonts, GetParam());
    AppDriver app;
    std::vector<std::string> stops;
    // Each fault once, with the first stop that showed it.
    std::map<std::string, std::string> faults;
    ScreenTour(app).Run(GetParam(), [&](const std::string& stop) {
        stops.push_back(stop);
        for (const auto& fault : check.Faults())
            faults.emplace(fault, stop);
    });
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.back(), "force-update pop-up") << "the tour stopped short";
    std::string listed;
    for (const auto& [fault, stop] : faults)
        listed += "\n  " + stop + ": " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults in " << GetParam() << ":" << listed;
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutCheckTest, ::testing::ValuesIn(gunsim::test::TourLanguages()),
                         [](const auto& info) { return info.param; });

}  // namespace
