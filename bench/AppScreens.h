#pragma once
// AppScreens: every screen of the app a benchmark visits, each with the script that leads a
// fresh launch to it and the object that is shown once it is there. Keys name the screens in
// benchmark names ("still_frame_540/special_list").
#include <string>
#include <vector>

namespace bench {

struct AppScreen {
    // The screen's name in benchmark names.
    std::string key;
    // Script lines that lead a first launch there.
    std::string route;
    // The name of an object shown only there, or "full-screen ad".
    std::string shown;
};

namespace routes {

// The loading screen, the app-open ad, the first-run language pop-up kept in English: home.
inline const std::string kToAppOpenAd = "wait 8\n";
inline const std::string kToLanguage = kToAppOpenAd + "ad-close\nwait 0.5\n";
inline const std::string kToHome = kToLanguage + "click confirmButton\nwait 1\n";
// A thumb drags the list up by 400 pixels and rests before it lifts (the list does not coast).
inline const std::string kScroll =
    "press 270 800\nmove 270 700\nmove 270 550\nmove 270 400\nhold 0.5\nrelease\nwait 1\n";
inline const std::string kToSpecialList = kToHome + "click specialModeButton\nwait 1\n";
inline const std::string kToStunList = kToHome + "click stunModeButton\nwait 1\n";
inline const std::string kToSpecialView = kToSpecialList + "click-gun special_2\nwait 1\n";
// Interstitials are paced: the first comes with a tap 30 s into the session (here, the settings).
inline const std::string kToInterstitial = kToHome + "wait 31\nclick settingButton\nwait 1\n";
inline const std::string kToReload =
    kToSpecialView + "click modeHoldBtn\npress 270 420\nhold 3\nrelease\nwait 0.5\n";
inline const std::string kToFreeUnlock = kToReload + "click reloadButton\nwait 3\n";
// A locked weapon, further down the list, offers a rewarded ad.
inline const std::string kToRewarded = kToSpecialList + kScroll + kScroll + "click-gun special_5\nwait 1\n";
inline const std::string kToStunView = kToStunList + "click-gun stun_1\nwait 1\n";
// Firing held on, left so: the heaviest automatic (its flash, casings and smoke on screen), and
// the stun gun (its arcs and sparks).
inline const std::string kToHeavyView = kToSpecialList + "click-gun special_30\nwait 1\nclick modeHoldBtn\nwait 0.5\n";
inline const std::string kToHeavyFiring = kToHeavyView + "press 270 508\nhold 1\n";
inline const std::string kToStunFiring = kToStunView + "press 270 508\nhold 1\n";

// One session through every screen: the pistol's views and pop-ups, the rating prompt of the
// first way back, a rewarded ad watched, the stun gun, and an interstitial over its settings.
inline const std::string kTour = kToSpecialView +
                                 "click inforButton\nwait 1\nclick closeBtn\nwait 1\n"
                                 "click settingButton\nwait 1\nclick closeButton\nwait 1\n"
                                 "click modeHoldBtn\npress 270 420\nhold 3\nrelease\nwait 0.5\n"
                                 "click reloadButton\nwait 3\nclick closeFreeGunButton\nwait 1\n"
                                 "click backButton\nwait 4\nclick _noThankButton\nwait 1\n" +
                                 kScroll + kScroll +
                                 "click-gun special_5\nwait 30\nad-close\nwait 1\n"
                                 "click backButton\nwait 1\nclick backSpecialButton\nwait 1\n"
                                 "click stunModeButton\nwait 1\n" +
                                 "click-gun stun_1\nwait 1\n"
                                 "wait 31\nclick settingButton\nwait 1\nwait 30\nad-close\nwait 1\n";

}  // namespace routes

// Every screen: home, both lists scrolled, both firing views, each pop-up, each full-screen ad.
inline const std::vector<AppScreen>& AppScreens() {
    using namespace routes;
    static const std::vector<AppScreen> screens = {
        {"home", kToHome, "pickModePanel"},
        {"special_list", kToSpecialList + kScroll, "backSpecialButton"},
        {"stun_list", kToStunList + kScroll, "backStunButton"},
        {"special_view", kToSpecialView, "modeSingleBtn"},
        {"stun_view", kToStunView, "colorPicker"},
        {"special_view_firing", kToHeavyFiring, "modeSingleBtn"},
        {"stun_view_firing", kToStunFiring, "colorPicker"},
        {"language", kToLanguage, "confirmButton"},
        {"settings", kToHome + "click settingButton\nwait 1\n", "settingPU"},
        {"gun_info", kToSpecialView + "click inforButton\nwait 1\n", "gunInforPU"},
        {"reload", kToReload, "reloadObject"},
        {"free_unlock", kToFreeUnlock, "freeGunPanel"},
        {"app_open_ad", kToAppOpenAd, "full-screen ad"},
        {"interstitial_ad", kToInterstitial, "full-screen ad"},
        {"rewarded_ad", kToRewarded, "full-screen ad"},
    };
    return screens;
}

// The special weapon's firing view in each fire mode, and the stun gun's (held only).
struct FiringView {
    std::string key;    // "special/single"
    std::string route;  // from a first launch
    bool held = false;  // whether the trigger is held in the frames measured
};

inline const std::vector<FiringView>& FiringViews() {
    using namespace routes;
    static const std::vector<FiringView> views = {
        {"special/single", kToSpecialView + "click modeSingleBtn\nwait 0.5\n"},
        {"special/hold", kToSpecialView + "click modeHoldBtn\nwait 0.5\n", true},
        {"special/shake", kToSpecialView + "click shakeBtn\nwait 0.5\n"},
        {"stun/hold", kToStunView, true},
        {"special/heavy", kToHeavyView, true},
    };
    return views;
}

}  // namespace bench
