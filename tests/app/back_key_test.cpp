// The back key (Escape; a phone's or a browser's back) does what the screen's own back or close
// control does: a weapon goes back to its list, a pop-up closes, a list goes back to home, and on
// the home screen with nothing open it closes the app. A full-screen ad takes it only once its
// close control shows.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "gameplay/GameManager.h"
#include "hosts/session/LocalServices.h"
#include "tests/app/AppDriver.h"

namespace {

using gunsim::test::AppDriver;

TEST(BackKeyTest, AFullScreenAdTakesBackOnlyOnceItsCloseControlShows) {
    AppDriver app;
    app.Launch();
    ASSERT_GE(app.WaitFor([] { return hosts::ShownFullScreenAd() != nullptr; }, 40), 0) << "the app-open ad";
    ASSERT_FALSE(AppDriver::CloseOffered());
    app.Play("back\nback");
    EXPECT_NE(hosts::ShownFullScreenAd(), nullptr) << "back does not skip the ad";
    ASSERT_GE(app.WaitFor(AppDriver::CloseOffered, 30), 0);
    app.Play("back\nwait 0.2");
    EXPECT_EQ(hosts::ShownFullScreenAd(), nullptr) << "back closes the ad once it may be closed";
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST(BackKeyTest, BackGoesFromAWeaponToItsListToHomeAndThenCloses) {
    AppDriver app;
    app.Launch();
    ASSERT_GE(app.SitThroughStartUp(), 0);
    // The first-run language pop-up has no back: back leaves it be.
    ASSERT_TRUE(AppDriver::Shown("confirmButton"));
    app.Play("back");
    EXPECT_TRUE(AppDriver::Shown("confirmButton"));
    EXPECT_FALSE(engine::Application::quitRequested());
    app.Tap("confirmButton");

    app.Tap("specialModeButton");
    app.Play("click-gun special_2\nwait 0.3");
    auto* manager = game::GameManager::Instance();
    ASSERT_TRUE(manager->gunInUse);
    app.Play("back\nwait 0.3");
    EXPECT_FALSE(manager->gunInUse) << "back puts the weapon away";
    // The first return from a weapon may offer the rating prompt: back waits for its
    // "no, thanks", then declines it.
    if (AppDriver::Shown("_popupRate")) {
        ASSERT_GE(app.WaitFor([] { return AppDriver::Shown("_noThankButton"); }, 5), 0);
        app.Play("back\nwait 0.3");
        EXPECT_FALSE(AppDriver::Shown("_popupRate")) << "back declines the rating prompt";
    }
    EXPECT_TRUE(AppDriver::TapReaches("item_special_2")) << "back came to the weapon's list";

    app.Play("back\nwait 0.3");
    EXPECT_TRUE(AppDriver::TapReaches("specialModeButton")) << "back came home from the list";
    app.Play("click settingButton\nwait 0.3");
    ASSERT_TRUE(AppDriver::Shown("settingPU"));
    app.Play("back\nwait 0.3");
    EXPECT_FALSE(AppDriver::Shown("settingPU")) << "back closes the pop-up";
    EXPECT_FALSE(engine::Application::quitRequested()) << "nothing closed the app so far";

    app.Play("back");
    EXPECT_TRUE(engine::Application::quitRequested()) << "back on the home screen closes the app";
}

}  // namespace
