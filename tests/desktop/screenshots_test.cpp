// What the desktop host draws, taken as screenshots in a scripted session and read back from
// the PNG files: the screens a person meets first must show their own controls in their colours
// where the layout puts them, and every screen of the tour, in each language, must show its
// landmark drawn and differ from the screen before it, not a blank or black picture. With
// GUNSIM_SCREENSHOT_DIR set, the tour's pictures are kept there to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Texture2D.h"
#include "engine/ui/Layout.h"
#include "hosts/desktop/DesktopHost.h"
#include "tests/app/AppDriver.h"
#include "tests/desktop/ScreenTour.h"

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

    // The mean difference of the two pictures' channels, 0 to 255.
    double DifferenceFrom(const Picture& other) const {
        const auto& a = _png->pixels();
        const auto& b = other._png->pixels();
        if (a.size() != b.size() || a.empty()) return 255;
        double sum = 0;
        for (std::size_t i = 0; i < a.size(); i += 4) {
            for (std::size_t c = 0; c < 3; ++c)
                sum += std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c]));
        }
        return sum / static_cast<double>(a.size() / 4 * 3);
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

// ---------------------------------------------------------------- every screen, every language

// What a stop of the tour must show drawn: the element of that name (the shown full-screen ad
// when empty).
const std::map<std::string, std::string>& Landmarks() {
    static const std::map<std::string, std::string> landmarks{
        {"language pop-up", "confirmButton"},
        {"home panel", "specialModeButton"},
        {"special list", "item_special_1"},
        {"special list, end", "item_special_30"},
        {"special firing view", "modeSingleBtn"},
        {"weapon information", "closeBtn"},
        {"settings", "soundButton"},
        {"reload prompt", "reloadButton"},
        {"free-unlock panel", "closeFreeGunButton"},
        {"rating prompt", "submitRate"},
        {"rewarded ad", ""},
        {"interstitial ad", ""},
        {"stun list", "item_stun_1"},
        {"stun list, end", "item_stun_8"},
        {"stun firing view", "colorPicker"},
        {"no-ad notice", "_popUpNoAd"},
        {"no-internet notice", "_noInternetDebug"},
        {"loading screen", "_loadingPopUp"},
        {"app-open ad", ""},
        {"force-update pop-up", "GotoMarket"},
    };
    return landmarks;
}

std::filesystem::path ShotFolder(const AppDriver& app) {
    const char* kept = std::getenv("GUNSIM_SCREENSHOT_DIR");
    // Without the setting the pictures go to the session's own directory, which goes with it:
    // suites that run at once never write over each other's pictures.
    std::filesystem::path folder = kept && *kept ? std::filesystem::path(kept) : app.dataDir();
    std::filesystem::create_directories(folder);
    return folder;
}

class EveryScreenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScreenTest, ShowsItsLandmarkAndDiffersFromTheScreenBefore) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AppDriver app;
    const std::filesystem::path folder = ShotFolder(app);
    std::unique_ptr<Picture> before;
    std::vector<std::string> seen;
    gunsim::test::ScreenTour(app).Run(
        GetParam(),
        [&](const std::string& stop) {
            seen.push_back(stop);
            std::string file = GetParam() + "_" + stop;
            for (auto& c : file)
                if (c == ' ' || c == ',') c = '_';
            const std::filesystem::path path = folder / (file + ".png");
            app.Play("screenshot " + path.string());
            auto shot = std::make_unique<Picture>(path);
            ASSERT_EQ(shot->width(), 540) << stop;
            Patch whole = shot->Whole();
            EXPECT_GT(whole.spread, 20) << stop << " is nearly one flat colour";
            EXPECT_GT(whole.brightness(), 15) << stop << " is black";
            if (before) {
                EXPECT_GT(shot->DifferenceFrom(*before), 2) << stop << " looks like the screen before it";
            }

            auto landmark = Landmarks().find(stop);
            ASSERT_NE(landmark, Landmarks().end()) << "no landmark for " << stop;
            engine::Rect rect;
            if (landmark->second.empty()) {
                platform::LocalAdOverlay* ad = hosts::ShownFullScreenAd();
                ASSERT_NE(ad, nullptr) << stop;
                rect = engine::Layout::ScreenRect(*ad->transform());
            } else {
                rect = RectOf(landmark->second);
            }
            EXPECT_GT(shot->Inside(rect).spread, 12) << stop << ": " << landmark->second << " is not drawn";

            // The family names stand on a dark backing over the cards' pictures.
            if (stop == "home panel") {
                for (const char* card : {"specialModeButton", "stunModeButton"}) {
                    engine::Rect cardRect = RectOf(card);
                    Patch label = shot->Inside(RectOf(std::string(card) + "Label"));
                    Patch picture = shot->Inside({cardRect.x + 30, cardRect.y + 20, 60, 30});
                    EXPECT_LT(label.brightness(), 0.6 * picture.brightness())
                        << card << "'s name has no backing";
                }
            }
            // A locked entry's overlay keeps to the entry's rounded frame: its corners show
            // what an open entry's corners show.
            if (stop == "stun list") {
                auto corner = [&](const char* entry) {
                    engine::Rect cell = RectOf(entry);
                    return shot->Inside({cell.x + 1, cell.y + 1, 5, 5}).brightness();
                };
                EXPECT_GT(corner("item_stun_2"), 0.8 * corner("item_stun_1")) << "the lock overlay's corners";
            }
            before = std::move(shot);
        },
        hosts::DesktopHost::OffscreenScreenshots());
    EXPECT_EQ(seen.size(), Landmarks().size()) << "the tour stopped short";
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScreenTest, ::testing::ValuesIn(gunsim::test::TourLanguages()),
                         [](const auto& info) { return info.param; });

}  // namespace
