// assetgen <outdir>: draws every picture and synthesises every sound of the app into <outdir>,
// named by resource name, and lists them in <outdir>/manifest.json.
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "tools/assetgen/Arsenal.h"
#include "tools/assetgen/GunArt.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/ShotPictures.h"
#include "tools/assetgen/Sounds.h"
#include "tools/assetgen/StunArt.h"

namespace {

using namespace assetgen;
namespace p = assetgen::pictures;

// Draws the figure over the full bounds of a new picture. Weapons and stun guns work out the
// fitted view for the same bounds separately, so the points they record fit the picture only while
// that view agrees with the one used here.
Raster FigurePicture(const Figure& figure, int width, int height) {
    Raster r(width, height);
    p::Place(r, figure, r.bounds());
    return r;
}

// The whole pixels of `b`, kept inside a picture `width` x `height`.
Box WholePixels(const Box& b, int width, int height) {
    // Low edges round down and high edges round up, so no partly covered pixel is lost. In a
    // picture 1024 wide, a box from 10.4 to 20.2 becomes 10 to 21, and one from -3.2 to 1030.5
    // becomes 0 to 1024.
    return {std::max(0.0f, std::floor(b.x0)), std::max(0.0f, std::floor(b.y0)),
            std::min(static_cast<float>(width), std::ceil(b.x1)),
            std::min(static_cast<float>(height), std::ceil(b.y1))};
}

// The whole pixels a part covers on the picture in hand, its outline included.
Box PartRect(const Figure& figure, const std::string& part, const View& view, const FigureStyle& style) {
    // The bounds go to pixels first because the outline width is in pixels, not drawing units; two
    // more pixels leave room around it. The result is not clamped to the picture, so a corner may
    // be negative.
    const Box b = view.ToPixels(figure.PartBounds(part)).Grown(style.outlinePixels + 2.0f);
    return {std::floor(b.x0), std::floor(b.y0), std::ceil(b.x1), std::ceil(b.y1)};
}

// The view of `view` drawing into a picture of the pixels of `rect` alone, `scale` times as large.
View Cut(const View& view, const Box& rect, float scale) {
    // The corner of `rect` is in the pixels of the old view, so it comes off before scaling. With
    // an offset of (300, 200), a corner of (100, 50) and a scale of 0.5, the new offset is (100,
    // 75).
    return {view.scale * scale, (view.offset - Vec2{rect.x0, rect.y0}) * scale};
}

// The drop shadow of the whole weapon, drawn at half the picture's resolution (it is soft: drawn
// up twice as large it looks the same) over only the pixels it reaches: a quarter of the pixels
// of a cut-out, for the weapon in hand to read at once when it is taken.
Raster ShadowPicture(const Figure& figure, const View& view, const FigureStyle& style, const Box& rect) {
    constexpr float kHalf = 0.5f;
    // Odd sizes round up so the last row and column keep their place: a 301 x 151 rectangle gives
    // a 151 x 76 picture.
    Raster shadow(static_cast<int>(std::ceil(rect.width() * kHalf)), static_cast<int>(std::ceil(rect.height() * kHalf)));
    // These style values are measured in pixels, so they must shrink with the picture; left as
    // they are, they would look twice as large once the shadow is drawn up to full size.
    FigureStyle half = style;
    half.outlinePixels *= kHalf;
    half.shadowOffsetPixels = half.shadowOffsetPixels * kHalf;
    half.shadowSoftnessPixels *= kHalf;
    figure.DrawShadow(shadow, Cut(view, rect, kHalf), half);
    return shadow;
}

// Makes the pictures, manifest entry and sound of each weapon. Every rectangle and point stored in
// an entry is in pixels of the full hand picture, while the frame, shadow and part pictures are
// cut out of it, so their rectangles say where they belong.
void Weapons(Manifest& m) {
    // Raised before each use, so the first sound gets 1001. The count runs on into the stun guns,
    // so adding or moving a design changes the seed of every sound after it.
    std::uint64_t seed = 1000;
    for (const GunDesign& design : SpecialWeapons()) {
        GunArt art(design);
        const Figure figure = art.Build();
        const Raster hand = FigurePicture(figure, 1024, 512);
        const View view = figure.FittedView(hand.bounds(), p::StyleFor(hand.bounds()));
        const std::string handName = "Textures/Guns/" + design.id + "_hand";
        m.AddPicture("Textures/Guns/" + design.id + "_icon", FigurePicture(figure, 512, 256));
        m.AddPicture(handName, hand);
        const std::optional<Vec2> ejection = art.EjectionPoint();
        // The values are given by position and must follow the field order of Manifest::Weapon.
        // The empty ones are filled in below where they apply; a design without an ejection point
        // keeps nullopt.
        Manifest::Weapon weapon{design.id,
                                handName,
                                hand.width(),
                                hand.height(),
                                view.ToPixel(art.MuzzlePoint()),
                                ejection ? std::optional<Vec2>(view.ToPixel(*ejection)) : std::nullopt,
                                "Textures/Guns/" + design.id + "_frame",
                                {},
                                std::nullopt,
                                {},
                                false,
                                {},
                                {}};
        // The Vec2 serves as a plain pair here, not a point: x holds ActionBack() and y holds the
        // cycle. Without an action the field stays unset.
        if (ActionOf(design) != ActionKind::None)
            weapon.action = Vec2{design.voice.ActionBack(), design.voice.cycle};
        const FigureStyle style = p::StyleFor(hand.bounds());
        // The frame and the shadow cover only the pixels they reach, not the whole picture.
        weapon.frameRect = WholePixels(PartRect(figure, "", view, style), hand.width(), hand.height());
        // The rectangle is already in whole pixels, so the casts drop nothing.
        Raster frame(static_cast<int>(weapon.frameRect.width()), static_cast<int>(weapon.frameRect.height()));
        figure.DrawPart(frame, Cut(view, weapon.frameRect, 1), style, "");
        m.AddPicture(weapon.frame, frame);
        // How far the soft edge may spread past the moved shape. With an outline of 3 and a
        // softness of 6 pixels it is 3 + 12 + 2 = 17.
        const float shadowReach = style.outlinePixels + 2.0f * style.shadowSoftnessPixels + 2.0f;
        weapon.shadowRect = WholePixels(
            view.ToPixels(figure.Bounds()).Moved(style.shadowOffsetPixels).Grown(shadowReach), hand.width(),
            hand.height());
        weapon.shadow = "Textures/Guns/" + design.id + "_shadow";
        m.AddPicture(weapon.shadow, ShadowPicture(figure, view, style, weapon.shadowRect));
        for (const std::string& part : figure.Parts()) {
            const std::string name = "Textures/Guns/" + design.id + "_" + part;
            // A turning part has its rectangle widened by 8 percent of its height, 8 pixels for a
            // height of 100, then rounded again, as the growth is rarely whole and the picture
            // size is cut to an integer.
            Box rect = PartRect(figure, part, view, style);
            // Turned, the outer pieces reach a little further out than at rest.
            if (GunArt::Turns(part)) rect = WholePixels(rect.Grown(0.08f * rect.height()), hand.width(), hand.height());
            // Uses the same `rect` whichever figure it is given, so the turned pictures match the
            // resting one in size and position and can replace it without a shift.
            auto draw = [&](const Figure& drawn, const std::string& as) {
                Raster picture(static_cast<int>(rect.width()), static_cast<int>(rect.height()));
                drawn.DrawPart(picture, Cut(view, rect, 1), style, part);
                m.AddPicture(as, picture);
            };
            draw(figure, name);
            // The pivot is in hand picture pixels like `rect`, not relative to the part's own
            // picture.
            Manifest::Part placed{part, name, rect, view.ToPixel(art.PartPivot(part)), figure.PartIsBehind(part), {}};
            if (GunArt::Turns(part)) {
                // Turned a third and two thirds of the way to the next barrel or chamber.
                for (int step = 1; step <= 2; ++step) {
                    const std::string turned = name + "_turn_" + std::to_string(step);
                    // Steps 1 and 2 give turns of 1/3 and 2/3. The turned figure comes from a
                    // fresh GunArt, so `art` and `figure` stay at rest for the remaining parts.
                    draw(GunArt(design).BuildTurned(static_cast<float>(step) / 3.0f), turned);
                    placed.turns.push_back(turned);
                }
            }
            weapon.parts.push_back(std::move(placed));
        }
        weapon.suppressed = design.muzzle == GunDesign::Muzzle::Suppressor;
        // `weapon` is moved from here, so every field must be set before this call.
        m.AddWeapon(std::move(weapon));
        m.AddSound("Sounds/Guns/" + design.id + "_shot", sounds::Shot(design.voice, ActionOf(design), ++seed),
                   false);
    }
    // Stun guns stand upright, so the hand picture is taller than wide. They need no parts, frame
    // or shadow, only the pixel positions of the two electrode tips.
    for (const StunDesign& design : StunGuns()) {
        StunArt art(design);
        const Figure figure = art.Build();
        const Raster hand = FigurePicture(figure, 512, 1024);
        const View view = figure.FittedView(hand.bounds(), p::StyleFor(hand.bounds()));
        const std::string handName = "Textures/Guns/" + design.id + "_hand";
        m.AddPicture("Textures/Guns/" + design.id + "_icon", FigurePicture(figure, 256, 384));
        m.AddPicture(handName, hand);
        m.AddStunGun({design.id, handName, {view.ToPixel(art.ElectrodeTips()[0]), view.ToPixel(art.ElectrodeTips()[1])}});
        // Continues the seed count of the weapons above.
        m.AddSound("Sounds/Guns/" + design.id + "_crackle", sounds::StunCrackle(design.crackle, ++seed),
                   true);
    }
}

// The shot pictures are added to the manifest by their own module.
void Effects(Manifest& m) {
    m.AddPicture("Textures/Effects/spark", p::Spark(128));
    m.AddPicture("Textures/Effects/color_wheel", p::ColourWheel(512));
    shot::AddPictures(m);
}

// Pictures that stand for two states of one control, and each bar's frame and fill, share a size
// so that one can lie exactly over the other.
void Interface(Manifest& m) {
    const std::string ui = "Textures/UI/";
    m.AddPicture(ui + "button_primary", p::Button(480, 128, Rgba::Hex(0xFF8A1F)));
    m.AddPicture(ui + "button_secondary", p::Button(480, 128, Rgba::Hex(0x2F80ED)));
    m.AddPicture(ui + "button_neutral", p::Button(480, 128, Rgba::Hex(0x5B6477)));
    m.AddPicture(ui + "panel", p::Panel(512, 512, Rgba::Hex(0x1C2230), 0.08f));
    m.AddPicture(ui + "popup", p::Panel(640, 800, Rgba::Hex(0x243049), 0.08f));
    m.AddPicture(ui + "list_item_bg", p::Panel(440, 240, Rgba::Hex(0x2A3347), 0.12f));
    m.AddPicture(ui + "check_mark", p::CheckMark(96));
    m.AddPicture(ui + "lock", p::Lock(128));
    m.AddPicture(ui + "ad_badge", p::AdBadge(96));
    m.AddPicture(ui + "bullet_icon", p::BulletIcon(40, 100));
    m.AddPicture(ui + "energy_bar_frame", p::BarFrame(512, 64));
    m.AddPicture(ui + "energy_bar_fill", p::BarFill(512, 64, Rgba::Hex(0x6FE7FF), Rgba::Hex(0x2F80ED)));
    m.AddPicture(ui + "loading_bar_frame", p::BarFrame(600, 48));
    m.AddPicture(ui + "loading_bar_fill", p::BarFill(600, 48, Rgba::Hex(0xFFC83D), Rgba::Hex(0xFF8A1F)));
    m.AddPicture(ui + "star_empty", p::Star(128, false));
    m.AddPicture(ui + "star_full", p::Star(128, true));
    m.AddPicture(ui + "language_normal", p::Button(360, 100, Rgba::Hex(0xE8ECF2)));
    m.AddPicture(ui + "language_selected", p::Button(360, 100, Rgba::Hex(0xFF8A1F)));
    m.AddPicture(ui + "toggle_on", p::Toggle(160, 80, true));
    m.AddPicture(ui + "toggle_off", p::Toggle(160, 80, false));
    // Each name is both the file name stem and the key that picks the icon, so "sound" gives
    // sound_on and sound_off.
    for (const char* setting : {"sound", "vibrate", "flash", "shake"}) {
        m.AddPicture(ui + setting + "_on", p::SettingIcon(128, setting, true));
        m.AddPicture(ui + setting + "_off", p::SettingIcon(128, setting, false));
    }
    m.AddPicture(ui + "back_arrow", p::BackArrow(96));
    m.AddPicture(ui + "reload_icon", p::ReloadIcon(128));
    m.AddPicture(ui + "settings_icon", p::GearIcon(96));
    m.AddPicture(ui + "info_icon", p::InfoIcon(96));
    m.AddPicture(ui + "close_icon", p::CloseIcon(96));
    m.AddPicture(ui + "ui_show", p::EyeIcon(96, true));
    m.AddPicture(ui + "ui_hide", p::EyeIcon(96, false));
    m.AddPicture(ui + "no_internet", p::NoInternetIcon(128));
    // Takes the eighth special weapon by position: the list must hold at least eight, and
    // reordering it changes this card.
    m.AddPicture(ui + "card_special",
                 p::FamilyCard(600, 360, GunArt(SpecialWeapons()[7]).Build(), Rgba::Hex(0xFF8A1F)));
    // Shows the first stun gun, so that list must not be empty.
    m.AddPicture(ui + "card_stun",
                 p::FamilyCard(600, 360, StunArt(StunGuns()[0]).Build(), Rgba::Hex(0x2F80ED)));
    m.AddPicture(ui + "unlock_burst", p::UnlockBurst(512));
    m.AddPicture(ui + "logo", p::Logo(512));
    m.AddPicture(ui + "loading_background", p::LoadingBackground(720, 1280));
}

// Apps are numbered from 1, and the number goes into both the drawing call and the resource name.
void Promotion(Manifest& m) {
    for (int app = 1; app <= 3; ++app) {
        const std::string n = std::to_string(app);
        m.AddPicture("Textures/CrossTraffic/app_" + n + "_square", p::AppIcon(app, 256));
        m.AddPicture("Textures/CrossTraffic/app_" + n + "_banner", p::AppBanner(app, 640, 200));
        m.AddPicture("Textures/Ads/house_banner_" + n, p::AppBanner(app, 640, 100));
        m.AddPicture("Textures/Ads/house_interstitial_" + n, p::FullScreenAd(app, 720, 1280, false));
        m.AddPicture("Textures/Ads/house_native_icon_" + n, p::AppIcon(app, 256));
        m.AddPicture("Textures/Ads/house_native_main_" + n, p::NativeImage(app, 1200, 628));
    }
    // Rewarded ads exist for apps 1 and 2 only; the last argument sets them apart from the
    // interstitials above.
    for (int app = 1; app <= 2; ++app) {
        m.AddPicture("Textures/Ads/house_rewarded_" + std::to_string(app),
                     p::FullScreenAd(app, 720, 1280, true));
    }
    m.AddPicture("Textures/Ads/house_app_open", p::WelcomeBack(720, 1280));
}

// These sounds take no seed, so they do not disturb the count used for the weapons.
void Sounds(Manifest& m) {
    m.AddSound("Sounds/Effects/empty", sounds::Empty(), false);
    m.AddSound("Sounds/Effects/reload", sounds::Reload(), false);
    m.AddSound("Sounds/Effects/bullet_drop", sounds::BulletDrop(), false);
    m.AddSound("Sounds/Effects/button_click", sounds::ButtonClick(), false);
    m.AddSound("Sounds/Effects/Button_X", sounds::ButtonClose(), false);
    m.AddSound("Sounds/Music/lobby_theme", sounds::LobbyTheme(), true);
}

}  // namespace

// Returns 2 for wrong usage, 1 when generation fails and 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen <outdir>\n");
        return 2;
    }
    try {
        Manifest manifest(argv[1]);
        Weapons(manifest);
        Effects(manifest);
        Interface(manifest);
        Promotion(manifest);
        Sounds(manifest);
        // Comes last so the list holds everything added above; an exception in an earlier step
        // skips it.
        manifest.Write();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
