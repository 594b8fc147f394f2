// Every weapon in hand fits the screen's width: the revolver, the longest picture in hand, on
// the layout's own screen and on a narrow phone's (360 x 800).
#include <gtest/gtest.h>

#include <utility>

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutFit.h"
#include "engine/ui/Screen.h"
#include "gameplay/GameManager.h"
#include "hosts/session/LocalServices.h"
#include "tests/app/AppDriver.h"

namespace {

using gunsim::test::AppDriver;

TEST(WeaponFitTest, TheRevolverInHandFitsTheScreensWidth) {
    AppDriver app;
    app.Launch();
    ASSERT_GE(app.SitThroughStartUp(), 0);
    if (AppDriver::Shown("confirmButton")) app.Tap("confirmButton");
    app.Tap("specialModeButton");
    // special_5 is bought with a rewarded ad watched to its end, and then comes to hand.
    app.Play("click-gun special_5\nwait 0.5");
    app.CloseShownAd();
    app.Play("wait 0.5");
    auto* manager = game::GameManager::Instance();
    ASSERT_TRUE(manager->gunInUse && manager->gunUnit->mainInfoUnit.gunId == "special_5");

    for (auto [width, height] : {std::pair{540, 960}, std::pair{360, 800}, std::pair{1080, 1920}}) {
        // As a window's or a page's host does: the screen's size, and the layout fitted to it.
        engine::Screen::SetResolution(width, height);
        engine::LayoutFit::Apply();
        app.Play("wait 0.1");
        const engine::Rect shown = engine::Layout::ScreenRect(*manager->gunUnit->transform());
        EXPECT_GE(shown.x, 0) << width << " x " << height;
        EXPECT_LE(shown.xMax(), static_cast<float>(width)) << width << " x " << height;
    }
}

}  // namespace
