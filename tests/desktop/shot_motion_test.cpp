// One shot per family, as a person sees it: at rest the weapon built from its moving parts
// looks as its single picture in hand does; screenshots at fixed frames after a tap show it
// shoved away from where it rests in the first frames and back at rest by the time a held
// trigger would fire again. With GUNSIM_SCREENSHOT_DIR set, the frames are kept there
// ("<weapon>_f<frame>.png", "_rest", "_single") to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/weapons/WeaponRig.h"
#include "content/weapons/WeaponTemplates.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "gameplay/GameManager.h"
#include "hosts/desktop/DesktopHost.h"
#include "tests/app/AppDriver.h"

namespace {

using gunsim::test::AppDriver;

struct Frame {
    std::shared_ptr<engine::Texture2D> png;

    float Light(int x, int y) const {
        const auto& rgba = png->pixels();
        const int w = png->width();
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, png->height() - 1);
        const std::uint8_t* p =
            &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
                  4];
        return (p[0] + p[1] + p[2]) / 3.f;
    }
};

// The integer shift (and how well it fits) that best lays `later` over `rest` inside `box`.
struct Shift {
    int dx = 0, dy = 0;
    double difference = 0;
};
Shift BestShift(const Frame& rest, const Frame& later, engine::Rect box, int reach) {
    Shift best{0, 0, 1e9};
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            double sum = 0;
            int count = 0;
            for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); y += 3) {
                for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); x += 3) {
                    sum += std::abs(rest.Light(x, y) - later.Light(x + dx, y + dy));
                    ++count;
                }
            }
            const double mean = count ? sum / count : 0;
            if (mean < best.difference) best = {dx, dy, mean};
        }
    }
    return best;
}

// Share of the pixels of `box` that differ clearly between two frames.
double ChangedShare(const Frame& a, const Frame& b, engine::Rect box) {
    int changed = 0, count = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x) {
            changed += std::abs(a.Light(x, y) - b.Light(x, y)) > 24;
            ++count;
        }
    }
    return count ? static_cast<double>(changed) / count : 0;
}

struct Case {
    const char* gunId;
    const char* family;
    float interval;  // seconds between the shots of a held trigger
};

// One weapon per family (a revolver is unlocked by watching a rewarded ad first).
const Case kCases[] = {
    {"special_2", "pistol", 0.25f}, {"special_4", "revolver", 0.4f}, {"special_6", "automatic", 0.09f},
    {"special_8", "rifle", 0.12f},  {"special_11", "shotgun", 0.6f},  {"special_10", "precision", 0.9f},
    {"special_25", "heavy", 0.06f}, {"special_14", "energy", 0.18f},
};

TEST(ShotMotion, EachFamilysWeaponKicksThenIsBackAtRestBeforeTheNextHeldShot) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AppDriver app;
    app.Launch(hosts::DesktopHost::OffscreenScreenshots());
    ASSERT_GE(app.SitThroughStartUp(), 0);
    if (AppDriver::Shown("confirmButton")) app.Tap("confirmButton");
    app.Tap("specialModeButton");
    // What the weapon alone does: no overlay flashing the whole screen.
    engine::PlayerPrefs::SetInt("flash", 0);
    const char* kept = std::getenv("GUNSIM_SCREENSHOT_DIR");
    const std::filesystem::path folder = kept && *kept ? std::filesystem::path(kept) : app.dataDir();
    std::filesystem::create_directories(folder);

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.family);
        app.Play(std::string("click-gun ") + c.gunId + "\nwait 0.5");
        if (hosts::ShownFullScreenAd()) app.CloseShownAd();
        app.Play("wait 1");
        auto* manager = game::GameManager::Instance();
        ASSERT_TRUE(manager->gunInUse);
        ASSERT_EQ(manager->gunUnit->mainInfoUnit.gunId, c.gunId);
        engine::GameObject* weaponObject = manager->gunInUse.get();
        auto* rig = weaponObject->GetComponent<content::WeaponRig>();
        ASSERT_NE(rig, nullptr);
        auto shoot = [&](const std::string& tag) {
            const auto path = folder / (std::string(c.gunId) + "_" + tag + ".png");
            app.Play("screenshot " + path.string());
            return Frame{engine::Texture2D::LoadPng(path, "shot")};
        };
        const Frame rest = shoot("rest");
        const engine::Rect weapon = engine::Layout::ScreenRect(*weaponObject->transform());
        // The rear half of the weapon, where nothing of the shot itself is drawn.
        const engine::Rect rear{weapon.x + 0.1f * weapon.width, weapon.y + 0.15f * weapon.height,
                                0.4f * weapon.width, 0.7f * weapon.height};

        // At rest the weapon built from its parts shows what its single picture in hand shows.
        {
            auto* whole = weaponObject->GetComponent<engine::Image>();
            ASSERT_NE(whole, nullptr);
            std::vector<engine::GameObject*> pieces;
            for (auto& child : weaponObject->children()) {
                if (child->GetComponent<engine::Image>()) pieces.push_back(child.get());
            }
            ASSERT_GE(pieces.size(), 3u) << "shadow, frame and moving parts";
            for (auto* piece : pieces)
                piece->SetActive(false);
            whole->sprite = engine::Resources::LoadSprite("Textures/Guns/" + std::string(c.gunId) + "_hand");
            whole->setEnabled(true);
            const Frame single = shoot("single");
            whole->setEnabled(false);
            for (auto* piece : pieces)
                piece->SetActive(true);
            // Each piece is scaled on its own, so its edges may land a pixel apart: lines, no more.
            EXPECT_LT(ChangedShare(rest, single, weapon), 0.02)
                << "built from parts, the weapon looks as before";
        }

        // A tap on the field below the weapon: the press frame is frame 0, the release frame 1.
        const int field = static_cast<int>(weapon.x + weapon.width / 2);
        app.Play("press " + std::to_string(field) + " 860");
        std::map<int, Frame> frames;
        frames[0] = shoot("f0");
        app.Play("release");
        frames[1] = shoot("f1");
        int at = 1;
        for (int frame : {2, 4, 8, 16}) {
            app.Play("wait " + std::to_string((frame - at) / 60.0));
            at = frame;
            frames[frame] = shoot("f" + std::to_string(frame));
        }
        int largest = 0;
        for (int frame : {0, 1, 2}) {
            const Shift s = BestShift(rest, frames[frame], rear, 12);
            largest = std::max({largest, std::abs(s.dx), std::abs(s.dy)});
        }
        EXPECT_GE(largest, 2) << "the weapon is shoved by a few pixels in the first frames";

        // Back at rest once the kick is over, before a held trigger's next shot would come.
        const int restFrame = std::max(16, static_cast<int>(c.interval * 60));
        if (restFrame > at) app.Play("wait " + std::to_string((restFrame - at) / 60.0));
        const Frame later = restFrame == at ? frames[at] : shoot("f" + std::to_string(restFrame));
        EXPECT_LT(ChangedShare(rest, later, rear), 0.01) << "the weapon is back at rest";

        app.Tap("backButton");
        if (AppDriver::Shown("_popupRate")) {
            ASSERT_GE(app.WaitFor([] { return AppDriver::Shown("_noThankButton"); }, 5), 0);
            app.Tap("_noThankButton");
        }
    }
}

}  // namespace
