// The app on a network that fills no ad at all (scripts/sessions/no-fill.txt): the weapon lists
// never show an empty ad box.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Layout.h"
#include "tests/app/AppDriver.h"

namespace {

using gunsim::test::AppDriver;

TEST(NoFill, AdPlacesOfTheListsStayCollapsedWhenNoAdEverArrives) {
    AppDriver app;
    app.Launch();
    ASSERT_NO_THROW(app.PlaySession("no-fill"));
    for (int place = 0; place < 40; ++place)
        EXPECT_FALSE(AppDriver::Shown("ad_place_" + std::to_string(place))) << "ad_place_" << place;
    // The entries on either side of the first place follow each other.
    auto top = [](const char* name) {
        return engine::Layout::ScreenRect(*engine::GameObject::Find(name)->transform()).y;
    };
    EXPECT_FLOAT_EQ(top("item_special_4") - top("item_special_3"), 240 + 16);
    EXPECT_NE(app.Log().find("native ad 0 did not arrive in time; its view stays hidden"), std::string::npos);
}

}  // namespace
