// What the desktop host draws on the screens a person meets first, taken as screenshots in a
// scripted session and read back from the PNG files: each must show its own controls in their
// colours where the layout puts them, not a blank or black picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/resources/Texture2D.h"
#include "engine/ui/Layout.h"
#include "hosts/desktop/DesktopHost.h"
#include "tests/app/AppDriver.h"

namespace {

using gunsim::test::AppDriver;

// Mean colour and overall brightness spread of a part of a picture.
struct Patch {
    double r = 0, g = 0, b = 0;
    double spread = 0;  // standard deviation of the brightness
    double brightness() const { return (r + g + b) / 3; }
};

class Picture {
  public:
    explicit Picture(const std::filesystem::path& file)
        : _png(engine::Texture2D::LoadPng(file, "screenshot")) {}

    int width() const { return _png->width(); }
    int height() const { return _png->height(); }
    Patch Whole() const { return Inside({0, 0, static_cast<float>(width()), static_cast<float>(height())}); }

    // The patch inside a rectangle in screen pixels, top row first, as the layout reports it.
    Patch Inside(engine::Rect rect) const {
        const auto& rgba = _png->pixels();
        int x0 = std::max(0, static_cast<int>(rect.x)), x1 = std::min(width(), static_cast<int>(rect.xMax()));
        int y0 = std::max(0, static_cast<int>(rect.y)),
            y1 = std::min(height(), static_cast<int>(rect.yMax()));
        Patch patch;
        double sum2 = 0;
        double count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p =
                    &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)) *
                          4];
                patch.r += p[0];
                patch.g += p[1];
                patch.b += p[2];
                double light = (p[0] + p[1] + p[2]) / 3.0;
                sum2 += light * light;
                ++count;
            }
        }
        if (count == 0) return patch;
        patch.r /= count;
        patch.g /= count;
        patch.b /= count;
        patch.spread = std::sqrt(std::max(0.0, sum2 / count - patch.brightness() * patch.brightness()));
        return patch;
    }

  private:
    std::shared_ptr<engine::Texture2D> _png;
};

engine::Rect RectOf(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name << " is not shown";
    return object ? engine::Layout::ScreenRect(*object->transform()) : engine::Rect{};
}

class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        app.Launch(hosts::DesktopHost::OffscreenScreenshots());
        ASSERT_GE(app.SitThroughStartUp(), 0);
        app.Tap("confirmButton");
    }

    // Takes a screenshot of what is shown now through the script's own command.
    Picture Shoot(const std::string& name) {
        std::filesystem::path file = app.dataDir() / (name + ".png");
        app.Play("screenshot " + file.string());
        Picture picture(file);
        EXPECT_EQ(picture.width(), 540);
        EXPECT_EQ(picture.height(), 960);
        Patch whole = picture.Whole();
        EXPECT_GT(whole.spread, 20) << name << " is nearly one flat colour";
        EXPECT_GT(whole.brightness(), 15) << name << " is black";
        return picture;
    }

    AppDriver app;
};

TEST_F(ScreenshotTest, HomePanelShowsBothFamiliesInTheirColours) {
    Picture home = Shoot("home");
    // The special weapons' card is drawn orange, the stun guns' blue.
    Patch special = home.Inside(RectOf("specialModeButton"));
    Patch stun = home.Inside(RectOf("stunModeButton"));
    EXPECT_GT(special.r, special.b + 60);
    EXPECT_GT(stun.b, stun.r + 60);
    EXPECT_GT(home.Inside(RectOf("settingButton")).spread, 20) << "the settings icon is drawn";
}

TEST_F(ScreenshotTest, SpecialListShowsEntriesAndAnArrivedNativeAd) {
    app.Tap("specialModeButton");
    Picture top = Shoot("list_top");
    Patch first = top.Inside(RectOf("item_special_1"));
    EXPECT_GT(first.spread, 20) << "the first entry shows its weapon";

    // The first ad place of the list, once its native ad has arrived and been scrolled to.
    std::string place;
    for (int i = 0; i < 40 && place.empty(); ++i) {
        if (AppDriver::Shown("ad_place_" + std::to_string(i))) place = "ad_place_" + std::to_string(i);
    }
    ASSERT_FALSE(place.empty()) << "no ad place of the list received its native ad";
    app.ScrollIntoView(place);
    Picture scrolled = Shoot("list_ad");
    Patch ad = scrolled.Inside(RectOf(place));
    EXPECT_GT(ad.spread, 20) << place << " shows an ad, not an empty box";
}

TEST_F(ScreenshotTest, FiringViewShowsTheWeaponAndItsControls) {
    app.Tap("specialModeButton");
    app.Tap("item_special_2");
    Picture firing = Shoot("firing");
    EXPECT_GT(firing.Inside(RectOf("GunPosition")).spread, 20) << "the weapon in hand is drawn";
    for (const char* mode : {"modeSingleBtn", "modeHoldBtn", "shakeBtn"}) {
        Patch button = firing.Inside(RectOf(mode));
        EXPECT_GT(button.b, button.r + 60) << mode << " is drawn in its blue, uncovered";
    }
    Patch ammo = firing.Inside(RectOf("bulletLeft"));
    EXPECT_GT(ammo.spread, 10) << "the ammunition read-out";
}

TEST_F(ScreenshotTest, SettingsPopUpDimsTheViewBehindIt) {
    app.Tap("specialModeButton");
    app.Tap("item_special_2");
    Picture before = Shoot("firing");
    engine::Rect back = RectOf("backButton");
    app.Tap("settingButton");
    Picture settings = Shoot("settings");
    for (const char* toggle : {"soundButton", "vibrateButton", "flashButton", "shakeButton"}) {
        Patch button = settings.Inside(RectOf(toggle));
        EXPECT_GT(button.b, button.r + 60) << toggle << " shows its on picture";
    }
    EXPECT_LT(settings.Inside(back).brightness(), 0.7 * before.Inside(back).brightness())
        << "the firing view behind the pop-up is dimmed";
}

}  // namespace
