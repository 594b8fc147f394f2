// The scripted tour the README shows (scripts/sessions/first-run-tour.txt) plays to its end on
// a first launch and reaches what it says it reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/localisation/LanguageManager.h"
#include "tests/app/AppDriver.h"

namespace {

using gunsim::test::AppDriver;

TEST(TourSession, PlaysToItsEndAndReachesEveryPlaceItNames) {
    AppDriver app;
    app.Launch();
    ASSERT_NO_THROW(app.PlaySession("first-run-tour"));
    // The tour goes on in Hindi, the language chosen on its first screen.
    EXPECT_EQ(ZELK::LanguageManager::Instant()->currentLanguage(), ZELK::LanguageName::HI);
    app.Quit();

    int resumeShown = 0, adClicks = 0;
    std::vector<std::string> picked;
    for (const auto& event : app.AnalyticsEvents()) {
        const auto& params = event["params"];
        if (event["event"] == "select_weapon") picked.push_back(params["id_gun"]);
        const std::string stats = params.value("ad_load_stats", "");
        resumeShown += stats == "ad_resume_show_resume";
        adClicks += stats.ends_with("_click");
    }
    EXPECT_EQ(resumeShown, 1);
    EXPECT_EQ(adClicks, 0) << "no tap meant for the app landed on an ad";
    EXPECT_EQ(picked, (std::vector<std::string>{"special_1", "special_2", "stun_1", "special_30"}));
    const std::string log = app.Log();
    for (const char* line :
         {"bulletCurrent8 = -0.000019524246", "Interstitial failed to load with error code: NoNetwork",
          "Ad open/resume not shown, ID:local-open-2, no internet"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

}  // namespace
