#pragma once
// ScreenTour: a first and a second launch of the app in one language, played as a person who
// looks at everything would play them, stopping on every screen, pop-up and full-screen ad the
// app can show: the language pop-up with its native ad, the home panel, both lists at
// their top and at the end of their scroll, both firing views, the weapon information, the
// settings, the reload prompt, the free-unlock panel, the rating prompt, the rewarded and the
// interstitial ads, the no-ad notice and the no-internet notice; then, on the second launch,
// the loading screen, the app-open ad and the force-update pop-up (the remote document asks
// for a newer version). At each stop `visit` is called
// with the stop's name while the screen shows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/ui/ScrollRect.h"
#include "kit/ads/AdNativeObject.h"
#include "tests/app/AppDriver.h"
#include "tests/harness/Harness.h"

namespace gunsim::test {

// The four languages by the code of their button on the language pop-up.
inline const std::vector<std::string>& TourLanguages() {
    static const std::vector<std::string> codes{"EN", "PO", "HI", "SP"};
    return codes;
}

class ScreenTour {
  public:
    using Visit = std::function<void(const std::string& stop)>;

    explicit ScreenTour(AppDriver& app) : _app(app) {}

    // Plays the tour in the language of `code`: a first launch, where the language is chosen,
    // and a second one, where the start-up screens show in that language.
    void Run(const std::string& code, const Visit& visit, hosts::ScriptRunner::Screenshot screenshot = {}) {
        _app.Launch(screenshot);
        FirstStart(code, visit);
        if (::testing::Test::HasFatalFailure()) return;
        SpecialWeapons(visit);
        if (::testing::Test::HasFatalFailure()) return;
        StunGuns(visit);
        if (::testing::Test::HasFatalFailure()) return;
        Notices(visit);
        if (::testing::Test::HasFatalFailure()) return;
        _app.Quit();
        WriteRemoteDocument();
        setenv("GUNSIM_REMOTE_CONFIG", _remote.string().c_str(), 1);
        _app.Launch(std::move(screenshot));
        unsetenv("GUNSIM_REMOTE_CONFIG");
        SecondStart(visit);
    }

  private:
    // The shipped remote defaults, with a newer version offered (not forced).
    void WriteRemoteDocument() {
        std::ifstream shipped(std::filesystem::path(GUNSIM_SOURCE_ASSETS) / "remote_config.json");
        nlohmann::json document = nlohmann::json::parse(shipped);
        document["FORCE_UPDATE"] = {{"version", "99.0.0"}, {"force", false}};
        _remote = _app.dataDir().parent_path() / (_app.dataDir().filename().string() + "_remote.json");
        std::ofstream(_remote) << document.dump();
    }

    void Await(const std::function<bool()>& done, double limit, const std::string& what) {
        ASSERT_GE(_app.WaitFor(done, limit), 0) << what;
    }

    void FirstStart(const std::string& code, const Visit& visit) {
        ASSERT_GE(_app.SitThroughStartUp(), 0) << "the loading screen closes";
        ASSERT_TRUE(AppDriver::Shown("confirmButton")) << "the language pop-up of the first run";
        _app.Tap("language_" + code);
        Await(NativeAdInLanguagePopUp, 10, "the language pop-up's native ad");
        visit("language pop-up");
        _app.Tap("confirmButton");
        _app.Play("wait 1");
        visit("home panel");
    }

    void SecondStart(const Visit& visit) {
        _app.Play("wait 0.5");
        visit("loading screen");
        Await([] { return !AppDriver::Shown("_loadingPopUp"); }, 40, "the loading screen closes");
        Await(AppDriver::CloseOffered, 10, "the app-open ad after the loading screen");
        visit("app-open ad");
        _app.CloseShownAd();
        Await([] { return AppDriver::Shown("_popupForceUpdate"); }, 10, "the offer of a newer version");
        visit("force-update pop-up");
        _app.Tap("_forceUpdateNo");
    }

    static bool NativeAdInLanguagePopUp() {
        engine::GameObject* popUp = engine::GameObject::Find("LanguagePopUp");
        if (!popUp) return false;
        for (auto* view : popUp->GetComponentsInChildren<ZELK::AdNativeObject>())
            if (view->gameObject()->activeInHierarchy()) return true;
        return false;
    }

    // Shows the list's top, then drags it to the end of its scroll.
    void List(const std::string& name, const Visit& visit) {
        _app.Play("wait 2");
        visit(name + " list");
        auto* scroll = engine::GameObject::Find("list")->GetComponent<engine::ScrollRect>();
        for (int drag = 0; drag < 40 && scroll->verticalNormalizedPosition() > 0.f; ++drag) {
            _app.Play("press 270 800\nmove 270 600\nmove 270 400\nmove 270 200\nrelease\nwait 1");
        }
        _app.Play("wait 2");
        ASSERT_EQ(scroll->verticalNormalizedPosition(), 0.f) << "the " << name << " list scrolled to its end";
        visit(name + " list, end");
        _app.Play("press 270 200\nmove 270 500\nmove 270 800\nmove 270 950\nrelease\nwait 1");
        for (int drag = 0; drag < 40 && scroll->verticalNormalizedPosition() < 1.f; ++drag) {
            _app.Play("press 270 200\nmove 270 500\nmove 270 800\nmove 270 950\nrelease\nwait 1");
        }
        _app.Play("wait 1");
    }

    void SpecialWeapons(const Visit& visit) {
        _app.Tap("specialModeButton");
        List("special", visit);
        _app.Tap("item_special_2");
        visit("special firing view");
        _app.Tap("inforButton");
        visit("weapon information");
        _app.Tap("closeBtn");
        _app.Tap("settingButton");
        visit("settings");
        _app.Tap("closeButton");
        _app.Tap("modeSingleBtn");
        for (int shots = 0; shots < 100 && !AppDriver::Shown("reloadObject"); ++shots)
            _app.Play("press 270 420\nrelease\nwait 0.3");
        ASSERT_TRUE(AppDriver::Shown("reloadObject")) << "the reload prompt";
        visit("reload prompt");
        _app.Tap("reloadButton");
        Await([] { return AppDriver::Shown("freeGunPanel"); }, 5, "the free-unlock panel");
        _app.Play("wait 1");
        visit("free-unlock panel");
        _app.Tap("closeFreeGunButton");
        _app.Play("click backButton\nwait 0.2");
        Await([] { return AppDriver::Shown("_noThankButton"); }, 5, "the rating prompt on the first back");
        visit("rating prompt");
        _app.Tap("_noThankButton");
        _app.WaitFor([] { return !AppDriver::Shown("_popupRate"); }, 2);

        // A locked entry offers a rewarded ad, which picks the weapon once watched.
        _app.ScrollIntoView("item_special_5");
        _app.Play("click-gun special_5\nwait 0.5");
        ASSERT_NE(hosts::ShownFullScreenAd(), nullptr) << "the rewarded ad of a locked entry";
        visit("rewarded ad");
        // From here the network has nothing more to fill, so that the locked entry of the
        // stun list meets the no-ad notice at the end.
        _app.Play("ads fill off");
        _app.CloseShownAd();
        // Back to the list once the interstitials' pacing allows one: it shows on the way.
        _app.Play("wait 31\nclick backButton\nwait 0.5");
        ASSERT_NE(hosts::ShownFullScreenAd(), nullptr) << "the interstitial on the way back to the list";
        visit("interstitial ad");
        _app.CloseShownAd();
        _app.Tap("backSpecialButton");
    }

    void StunGuns(const Visit& visit) {
        _app.Tap("stunModeButton");
        List("stun", visit);
        _app.Tap("item_stun_1");
        _app.Play("wait 1");
        visit("stun firing view");
        _app.Tap("backButton");
        if (hosts::ShownFullScreenAd()) _app.CloseShownAd();
    }

    void Notices(const Visit& visit) {
        _app.ScrollIntoView("item_stun_2");
        _app.Play("click-gun stun_2\nwait 0.5");
        ASSERT_TRUE(AppDriver::Shown("_popUpNoAd")) << "the no-ad notice for a locked entry without fill";
        visit("no-ad notice");
        _app.Play("ads fill on\noffline\nwait 3");
        Await([] { return AppDriver::Shown("_noInternetDebug"); }, 10, "the no-internet notice");
        visit("no-internet notice");
        _app.Play("online\nwait 1");
    }

    AppDriver& _app;
    std::filesystem::path _remote;
};

}  // namespace gunsim::test
