// Coming back to the app: the resume ad of the shipped kit record is loaded during start-up and
// shown when the app returns to the foreground, and its display reaches the analytics log.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/app/AppDriver.h"

namespace {

using gunsim::test::AppDriver;

int CountAdEvents(const std::vector<nlohmann::json>& events, const std::string& stats) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const nlohmann::json& event) {
        return event["event"] == "ad_event" && event["params"].value("ad_load_stats", "") == stats;
    }));
}

TEST(ResumeAd, ComingBackAfterTheStartUpAdShowsTheResumeAd) {
    AppDriver app;
    app.Launch();
    ASSERT_GE(app.SitThroughStartUp(), 0);
    ASSERT_FALSE(hosts::ShownFullScreenAd()) << "the start-up ad was closed";
    if (AppDriver::Shown("confirmButton")) app.Tap("confirmButton");
    app.Play("wait 2\nbackground\nwait 5\nforeground\nwait 0.2");
    ASSERT_NE(hosts::ShownFullScreenAd(), nullptr) << "the resume ad";
    app.CloseShownAd();

    // A second return: the resume unit was loaded again after its dismissal.
    app.Play("wait 2\nbackground\nwait 1\nforeground\nwait 0.2");
    EXPECT_NE(hosts::ShownFullScreenAd(), nullptr) << "the resume ad again";
    app.Quit();

    auto events = app.AnalyticsEvents();
    EXPECT_EQ(CountAdEvents(events, "ad_open_show_open"), 1) << "the start-up ad";
    EXPECT_EQ(CountAdEvents(events, "ad_resume_show_resume"), 2) << "both resume ads";
}

}  // namespace
