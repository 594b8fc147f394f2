#pragma once
// MovingCases: what a person does on a phone, frame by frame, at 1080 x 1920 with the layout at
// twice its size. Each case is reached by a route played without drawing (at 540 x 960, the
// scripts' screen), then the screen turns into the phone's, `setup` is played drawn but not
// timed (the screen's first frames; 3 s still where the case says so) and `play` is played
// drawn and timed, every frame. Coordinates in `setup` and `play` are the phone's pixels.
#include <string>
#include <vector>

#include "bench/AppScreens.h"

namespace bench {

struct MovingCase {
    // The entry's name after "moving/".
    std::string key;
    std::string route;
    std::string setup;
    std::string play;
    // An object shown at the end of the play, or "full-screen ad": a check that the script
    // did what it says.
    std::string shown;
};

namespace gestures {

// A finger at (540, y) that moves `step` pixels a frame (up for a negative step) for `frames`
// frames; Drag presses it first. It is still down at the end.
inline std::string Moves(int y, int step, int frames) {
    std::string lines;
    for (int frame = 1; frame <= frames; ++frame)
        lines += "move 540 " + std::to_string(y + step * frame) + "\n";
    return lines;
}
inline std::string Drag(int y, int step, int frames) {
    return "press 540 " + std::to_string(y) + "\n" + Moves(y, step, frames);
}

// A thumb that drags up for 2 s, slowly and then faster, as a fling ends: a frame's offset
// changes each frame; then (in the play) the finger lifts.
inline std::string DragUpTwoSeconds() {
    return Drag(1600, -6, 110) + Moves(1600 - 6 * 110, -30, 10);
}

inline const std::string kStill = "wait 3\n";
inline const std::string kSettle = "wait 1\n";
// The trigger, away from the firing view's controls.
inline const std::string kTriggerHeld = "press 540 840\nhold 3\nrelease\nwait 0.5\n";
inline const std::string kShot = "press 540 840\nrelease\n";

}  // namespace gestures

inline const std::vector<MovingCase>& MovingCases() {
    using namespace routes;
    using namespace gestures;
    const std::string toPistolHold = kToSpecialView + "click modeHoldBtn\nwait 0.5\n";
    const std::string toAutomaticHold = kToSpecialList + "click-gun special_3\nwait 1\nclick modeHoldBtn\nwait 0.5\n";
    // The pistol holds 8 rounds: 7 shots leave one, so the next tap empties it.
    std::string sevenShots = "click modeSingleBtn\nwait 0.5\n";
    for (int shot = 0; shot < 7; ++shot)
        sevenShots += "press 270 420\nrelease\nwait 0.5\n";
    // The first way back shows the rating prompt; a second pick and way back is an ordinary one.
    const std::string toSecondBack =
        kToSpecialView + "click backButton\nwait 4\nclick _noThankButton\nwait 1\nclick-gun special_2\nwait 1\n";
    static const std::vector<MovingCase> cases = {
        {"list_drag", kToSpecialList, kSettle,
         Drag(1600, -8, 120) + Moves(640, 8, 120) + "release\n", "backSpecialButton"},
        {"list_release", kToSpecialList, kSettle + DragUpTwoSeconds(), "release\nwait 2\n", "backSpecialButton"},
        {"pistol_hold", toPistolHold, kSettle, kTriggerHeld, "modeSingleBtn"},
        {"automatic_hold", toAutomaticHold, kSettle, kTriggerHeld, "modeSingleBtn"},
        {"heavy_hold", kToHeavyView, kSettle, kTriggerHeld, "modeSingleBtn"},
        {"stun_hold", kToStunView, kSettle, kTriggerHeld, "colorPicker"},
        {"popup_after_still/settings", kToHome, kStill, "click settingButton\nwait 1\n", "settingPU"},
        {"popup_after_still/rating", kToSpecialView, kStill, "click backButton\nwait 1.5\n", "submitRate"},
        {"popup_after_still/information", kToSpecialView, kStill, "click inforButton\nwait 1\n", "gunInforPU"},
        {"popup_after_still/reload", kToSpecialView + sevenShots, kStill, kShot + "wait 1\n", "reloadObject"},
        {"back_to_list", toSecondBack, kSettle, "click backButton\nwait 1\n", "backSpecialButton"},
        {"language_switch", kToLanguage, kStill, "click language_HI\nwait 1\n", "confirmButton"},
        {"first_frame_after_still/home", kToHome, kStill, "click specialModeButton\nwait 0.5\n", "backSpecialButton"},
        {"first_frame_after_still/special_list", kToSpecialList, kStill, Drag(1600, -8, 30), "backSpecialButton"},
        {"first_frame_after_still/stun_list", kToStunList, kStill, Drag(1600, -8, 30), "backStunButton"},
        {"first_frame_after_still/special_view", kToSpecialView + "click modeSingleBtn\nwait 0.5\n", kStill,
         kShot + "wait 0.5\n", "modeSingleBtn"},
        {"first_frame_after_still/stun_view", kToStunView, kStill, "press 540 840\nhold 0.5\nrelease\n", "colorPicker"},
    };
    return cases;
}

}  // namespace bench
