// The script command click-gun on an entry the list has scrolled out of sight: the list scrolls
// until the entry shows, and the tap picks that weapon.
#include <gtest/gtest.h>

#include "gameplay/GameManager.h"
#include "tests/app/AppDriver.h"

namespace {

using gunsim::test::AppDriver;

TEST(ClickGun, AnEntryBelowTheVisiblePartIsScrolledToAndPicked) {
    AppDriver app;
    app.Launch();
    ASSERT_GE(app.SitThroughStartUp(), 0);
    if (AppDriver::Shown("confirmButton")) app.Tap("confirmButton");
    app.Tap("specialModeButton");
    ASSERT_FALSE(AppDriver::TapReaches("item_special_30")) << "the last entry starts out of sight";
    app.Play("click-gun special_30\nwait 0.3");
    auto* manager = game::GameManager::Instance();
    ASSERT_TRUE(manager->gunInUse);
    EXPECT_EQ(manager->gunUnit->mainInfoUnit.gunId, "special_30");

    // Back at the list, which stays scrolled down: an entry above the visible part.
    app.Tap("backButton");
    if (AppDriver::Shown("_popupRate")) {
        ASSERT_GE(app.WaitFor([] { return AppDriver::Shown("_noThankButton"); }, 5), 0);
        app.Tap("_noThankButton");
    }
    ASSERT_FALSE(AppDriver::TapReaches("item_special_1"));
    app.Play("click-gun special_1\nwait 0.3");
    ASSERT_TRUE(manager->gunInUse);
    EXPECT_EQ(manager->gunUnit->mainInfoUnit.gunId, "special_1");
}

}  // namespace
