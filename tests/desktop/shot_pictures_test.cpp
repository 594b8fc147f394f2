// What a shot looks like, read from screenshots of the desktop host: for one weapon of every
// firearm family, frames 0, 1, 2, 4, 8 and 16 frames (at 60 Hz) after a tap must show a bright
// flash at the weapon's muzzle within two frames, and, where the family throws casings, casing
// pixels that leave the ejection port and are gone a few seconds later; a held stun gun must
// show the colour picked on the wheel along the line between its electrodes, and nothing of it
// once let go. With GUNSIM_SCREENSHOT_DIR set, the frames are kept there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/weapons/StunArcs.h"
#include "content/weapons/WeaponRig.h"
#include "engine/core/World.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Layout.h"
#include "hosts/desktop/DesktopHost.h"
#include "tests/app/AppDriver.h"

namespace shot_pictures {
namespace {

using gunsim::test::AppDriver;
using engine::Vector2;

struct Rgb {
    int r = 0, g = 0, b = 0;
    double luminance() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
};

class Frame {
  public:
    // Read at once: later frames are written over the same file.
    explicit Frame(const std::filesystem::path& file) : _png(engine::Texture2D::LoadPng(file, "frame")) {
        _png->pixels();
    }

    int width() const { return _png->width(); }
    int height() const { return _png->height(); }
    Rgb At(int x, int y) const {
        const std::uint8_t* p =
            &_png->pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // The pixels within `radius` of `centre` that pass `test`.
    int Count(Vector2 centre, float radius, const std::function<bool(int, int)>& test) const {
        int count = 0;
        for (int y = std::max(0, static_cast<int>(centre.y - radius)); y < std::min(height(), static_cast<int>(centre.y + radius)); ++y) {
            for (int x = std::max(0, static_cast<int>(centre.x - radius)); x < std::min(width(), static_cast<int>(centre.x + radius)); ++x) {
                const float dx = static_cast<float>(x) - centre.x, dy = static_cast<float>(y) - centre.y;
                if (dx * dx + dy * dy <= radius * radius && test(x, y)) ++count;
            }
        }
        return count;
    }
    // Every pixel of the picture that passes `test`, and their middle.
    int CountAll(const std::function<bool(int, int)>& test, Vector2* middle = nullptr) const {
        int count = 0;
        double sx = 0, sy = 0;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                if (!test(x, y)) continue;
                ++count;
                sx += x;
                sy += y;
            }
        }
        if (middle && count) *middle = {static_cast<float>(sx / count), static_cast<float>(sy / count)};
        return count;
    }

  private:
    std::shared_ptr<engine::Texture2D> _png;
};

// Where a picture's pixels pass a test, to ask whether any lies near a point.
class Coverage {
  public:
    Coverage(const Frame& frame, const std::function<bool(int, int)>& test)
        : _w(frame.width()), _h(frame.height()), _sum(static_cast<std::size_t>((_w + 1) * (_h + 1)), 0) {
        for (int y = 0; y < _h; ++y) {
            for (int x = 0; x < _w; ++x)
                At(x + 1, y + 1) = (test(x, y) ? 1 : 0) + At(x, y + 1) + At(x + 1, y) - At(x, y);
        }
    }
    // Whether a passing pixel lies within `reach` pixels (across or along) of (x, y).
    bool Near(int x, int y, int reach) const {
        const int x0 = std::max(0, x - reach), y0 = std::max(0, y - reach);
        const int x1 = std::min(_w, x + reach + 1), y1 = std::min(_h, y + reach + 1);
        return Sum(x1, y1) - Sum(x0, y1) - Sum(x1, y0) + Sum(x0, y0) > 0;
    }

  private:
    int& At(int x, int y) { return _sum[static_cast<std::size_t>(y * (_w + 1) + x)]; }
    int Sum(int x, int y) const { return _sum[static_cast<std::size_t>(y * (_w + 1) + x)]; }
    int _w, _h;
    std::vector<int> _sum;
};

bool Bright(Rgb c) {
    return c.luminance() >= 215;
}
// Brass: yellow, far more red than blue. A shotgun shell: red.
bool Brass(Rgb c) {
    return c.r > 150 && c.g > 95 && c.r - c.b > 80 && c.g - c.b > 40;
}
bool Shell(Rgb c) {
    return c.r > 150 && c.r > 2.2 * c.g && c.r > 2.2 * c.b;
}
bool Changed(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
}

enum class Casing { None, Brass, Shell };

struct FamilyShot {
    const char* family;
    const char* gunId;
    Casing casing;
};

// In list order: the test only ever scrolls the list down.
const FamilyShot kFamilies[] = {
    {"pistol", "special_2", Casing::Brass},     {"automatic", "special_3", Casing::Brass},
    {"rifle", "special_8", Casing::Brass},      {"precision", "special_10", Casing::Brass},
    {"shotgun", "special_11", Casing::Shell},   {"energy", "special_14", Casing::None},
    {"revolver", "special_18", Casing::None},   {"heavy", "special_25", Casing::Brass},
};

class ShotPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        app.Launch(hosts::DesktopHost::OffscreenScreenshots());
        ASSERT_GE(app.SitThroughStartUp(), 0);
        app.Tap("confirmButton");
        const char* kept = std::getenv("GUNSIM_SCREENSHOT_DIR");
        folder = kept && *kept ? std::filesystem::path(kept) : app.dataDir();
        std::filesystem::create_directories(folder);
    }

    Frame Shoot(const std::string& name) {
        const std::filesystem::path file = folder / (name + ".png");
        app.Play("screenshot " + file.string());
        return Frame(file);
    }

    void Frames(int count) { app.session().Advance(count * hosts::AppSession::kFrame); }

    // Takes the weapon from the list in single-shot mode; answers it.
    engine::GameObject* Take(const std::string& gunId) {
        app.ScrollIntoView("item_" + gunId);
        app.Tap("item_" + gunId);
        app.Tap("modeSingleBtn");
        app.Play("wait 1");
        engine::GameObject* holder = engine::GameObject::Find("GunPosition");
        if (!holder || holder->transform()->childCount() != 1) return nullptr;
        return holder->transform()->GetChild(0)->gameObject();
    }

    // Leaves the firing view for the list, past the rating prompt of a first back.
    void BackToList() {
        app.Tap("backButton");
        app.WaitFor([] { return AppDriver::Shown("_noThankButton"); }, 3);
        if (AppDriver::Shown("_noThankButton")) app.Tap("_noThankButton");
        app.WaitFor([] { return !AppDriver::Shown("_popupRate"); }, 2);
    }

    // Taps the weapon: the shot goes off in the frame of the press. Answers the frames 0, 1,
    // 2, 4, 8 and 16 frames after it, kept as <name>_<frame>.
    std::vector<Frame> TapAndFilm(engine::GameObject& weapon, const std::string& name) {
        const Vector2 at = engine::Layout::ScreenRect(*weapon.transform()).Centre();
        app.Play("press " + std::to_string(at.x) + " " + std::to_string(at.y));
        std::vector<Frame> frames;
        frames.push_back(Shoot(name + "_0"));
        app.Play("release");
        frames.push_back(Shoot(name + "_1"));
        int frame = 1;
        for (int step : {1, 2, 4, 8}) {
            Frames(step);
            frame += step;
            frames.push_back(Shoot(name + "_" + std::to_string(frame)));
        }
        return frames;
    }

    AppDriver app;
    std::filesystem::path folder;
};

TEST_F(ShotPicturesTest, EveryFamilyFlashesAtItsMuzzleWithinTwoFrames) {
    app.Tap("specialModeButton");
    for (const FamilyShot& shot : kFamilies) {
        SCOPED_TRACE(shot.family);
        engine::GameObject* weapon = Take(shot.gunId);
        ASSERT_NE(weapon, nullptr);
        const auto muzzle = weapon->GetComponent<content::WeaponRig>()->MuzzleOnScreen();
        ASSERT_TRUE(muzzle);
        const Frame rest = Shoot("shot_frame");
        const std::vector<Frame> frames = TapAndFilm(*weapon, std::string("shot_") + shot.family);
        int flash = 0;
        for (int k = 0; k <= 2; ++k) {
            flash = std::max(flash, frames[k].Count(*muzzle, 40, [&](int x, int y) {
                return Bright(frames[k].At(x, y)) && !Bright(rest.At(x, y));
            }));
        }
        EXPECT_GT(flash, 60) << "no flash at the muzzle (" << muzzle->x << ", " << muzzle->y << ")";
        // Gone again by frame 8: a flash, not a light left on.
        EXPECT_LT(frames[4].Count(*muzzle, 40, [&](int x, int y) {
            return Bright(frames[4].At(x, y)) && !Bright(rest.At(x, y));
        }), 10);
        BackToList();
    }
}

TEST_F(ShotPicturesTest, CasingsLeaveThePortUpAndBackAndAreGoneLater) {
    // Without the flash setting's overlay, which lights every pixel for a tenth of a second, a
    // new pixel of a casing's colour is a casing.
    app.Tap("specialModeButton");
    app.Tap("item_special_1");
    app.Tap("settingButton");
    app.Tap("flashButton");
    app.Tap("closeButton");
    BackToList();
    for (const FamilyShot& shot : kFamilies) {
        SCOPED_TRACE(shot.family);
        engine::GameObject* weapon = Take(shot.gunId);
        ASSERT_NE(weapon, nullptr);
        auto* rig = weapon->GetComponent<content::WeaponRig>();
        const auto muzzle = rig->MuzzleOnScreen();
        const auto port = rig->EjectionOnScreen();
        ASSERT_TRUE(muzzle);
        const float top = engine::Layout::ScreenRect(*weapon->transform()->parent()).y;
        const Frame rest = Shoot("shot_frame");
        const std::vector<Frame> frames = TapAndFilm(*weapon, std::string("casing_") + shot.family);

        // New pixels of the casing's colour below the display's top bar, away from the flash and
        // from the weapon's own parts of that colour, which the recoil moves a little.
        const Casing look = shot.casing == Casing::None ? Casing::Brass : shot.casing;
        auto colour = [look](Rgb c) { return look == Casing::Shell ? Shell(c) : Brass(c); };
        const Coverage own(rest, [&](int x, int y) { return colour(rest.At(x, y)); });
        auto casing = [&](const Frame& frame) {
            return [picture = &frame, &rest, &own, colour, muzzle, top](int x, int y) {
                const float dx = static_cast<float>(x) - muzzle->x, dy = static_cast<float>(y) - muzzle->y;
                if (static_cast<float>(y) < top || dx * dx + dy * dy < 80 * 80) return false;
                const Rgb now = picture->At(x, y);
                return colour(now) && Changed(now, rest.At(x, y)) && !own.Near(x, y, 16);
            };
        };
        Vector2 early, late;
        const int near = frames[2].CountAll(casing(frames[2]), &early);
        const int flying = frames[5].CountAll(casing(frames[5]), &late);
        if (shot.casing == Casing::None) {
            EXPECT_LT(flying, 8) << "a casing from a weapon that keeps its cases";
        } else {
            ASSERT_TRUE(port);
            EXPECT_GT(near, 8) << "no casing two frames after the shot";
            EXPECT_LT(std::hypot(early.x - port->x, early.y - port->y), 40)
                << "the casing starts at the port (" << port->x << ", " << port->y << "), not at (" << early.x
                << ", " << early.y << ")";
            ASSERT_GT(flying, 8) << "no casing in flight";
            EXPECT_LT(late.y, port->y - 30) << "the casing is thrown up";
            EXPECT_LT(late.x, port->x - 5) << "and back";
            app.Play("wait 3");
            const Frame after = Shoot("shot_frame");
            EXPECT_LT(after.CountAll(casing(after)), 8) << "the casing is gone";
        }
        BackToList();
    }
}

TEST_F(ShotPicturesTest, AHeldStunGunArcsInThePickedColourBetweenItsElectrodes) {
    app.Tap("stunModeButton");
    app.Tap("item_stun_1");
    app.Play("wait 1");
    // A red from the wheel's left side, where it is nothing like the spark's first blue.
    const engine::Rect wheel = engine::Layout::ScreenRect(*engine::GameObject::Find("colorPicker")->transform());
    const Vector2 pick{wheel.x + wheel.width * 0.2f, wheel.y + wheel.height * 0.5f};
    const Frame before = Shoot("arc_rest");
    const Rgb picked = before.At(static_cast<int>(pick.x), static_cast<int>(pick.y));
    ASSERT_GT(picked.r, 200);
    ASSERT_LT(picked.b, 120);
    app.Play("press " + std::to_string(pick.x) + " " + std::to_string(pick.y) + "\nrelease\nwait 0.3");

    auto* arcs = engine::FindObjectOfType<content::StunArcs>(true);
    ASSERT_NE(arcs, nullptr);
    Vector2 left, right;
    ASSERT_TRUE(arcs->ElectrodesOnScreen(left, right));
    const float span = std::hypot(right.x - left.x, right.y - left.y);
    ASSERT_GT(span, 20);
    // Bright pixels of the picked colour in the band along the line from tip to tip that the
    // arc bows (up) and jags in.
    auto arcPixels = [&](const Frame& frame) {
        return frame.CountAll([&](int x, int y) {
            const Vector2 d{static_cast<float>(x) - left.x, static_cast<float>(y) - left.y};
            const float along = (d.x * (right.x - left.x) + d.y * (right.y - left.y)) / (span * span);
            const float across = (d.y * (right.x - left.x) - d.x * (right.y - left.y)) / span;
            if (along < 0 || along > 1 || across < -0.4f * span || across > 0.15f * span) return false;
            const Rgb c = frame.At(x, y);
            return c.r > 180 && c.r > c.g + 70 && c.r > c.b + 70;
        });
    };
    EXPECT_LT(arcPixels(before), 20) << "the picked colour is on the line before the trigger";

    const Vector2 weapon = engine::Layout::ScreenRect(*arcs->transform()->parent()).Centre();
    app.Play("press " + std::to_string(weapon.x) + " " + std::to_string(weapon.y));
    for (int frame : {1, 2, 4}) {
        Frames(frame == 1 ? 0 : frame / 2);
        const Frame held = Shoot(frame == 2 ? "arc_stun" : "arc_frame");
        EXPECT_GT(arcPixels(held), 150) << "no arc " << frame << " frames into the hold, between (" << left.x
                                        << ", " << left.y << ") and (" << right.x << ", " << right.y << ")";
    }
    app.Play("release");
    Frames(1);
    EXPECT_LT(arcPixels(Shoot("arc_frame")), 20) << "the arc outlives the trigger";
}

}  // namespace

}  // namespace shot_pictures
