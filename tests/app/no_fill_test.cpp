// The app on a network that fills no ad at all: the weapon lists never show an empty ad box.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Layout.h"
#include "tests/app/AppDriver.h"

namespace {

using gunsim::test::AppDriver;

TEST(NoFill, AdPlacesOfTheListsStayCollapsedWhenNoAdEverArrives) {
    AppDriver app;
    app.Launch();
    app.Play("ads fill off");
    ASSERT_GE(app.SitThroughStartUp(), 0);
    app.Tap("confirmButton");
    app.Tap("specialModeButton");
    // Past the four minutes a place waits for its ad.
    app.Play("wait 245");
    for (int place = 0; place < 40; ++place)
        EXPECT_FALSE(AppDriver::Shown("ad_place_" + std::to_string(place))) << "ad_place_" << place;
    // The entries on either side of the first place follow each other.
    auto top = [](const char* name) {
        return engine::Layout::ScreenRect(*engine::GameObject::Find(name)->transform()).y;
    };
    EXPECT_FLOAT_EQ(top("item_special_4") - top("item_special_3"), 240 + 16);
}

}  // namespace
