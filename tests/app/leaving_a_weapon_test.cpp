// Leaving a weapon screen while a reload is due: the prompt goes with the weapon, a delayed
// reload does not run on the weapon put away, and the next weapon's buttons answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/Gun.h"
#include "tests/app/AppDriver.h"

namespace {

using gunsim::test::AppDriver;

// An environment setting for the length of a test.
class ScopedSetting {
  public:
    ScopedSetting(const char* name, const std::string& value) : _name(name) {
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedSetting() { ::unsetenv(_name); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

  private:
    const char* _name;
};

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

void WriteJson(const std::filesystem::path& file, const nlohmann::json& value) {
    std::ofstream(file) << value.dump(2);
}

class LeavingAWeaponTest : public ::testing::Test {
  protected:
    // First launch through to the home panel.
    void LaunchToHome() {
        app.Launch();
        ASSERT_GE(app.SitThroughStartUp(), 0);
        if (AppDriver::Shown("confirmButton")) app.Tap("confirmButton");
    }

    // Picks special_1 (Hold, as every list rebuild selects) and holds the trigger until the
    // magazine is empty and the prompt asks for a reload.
    void EmptySpecial1() {
        app.Tap("specialModeButton");
        app.Play("click-gun special_1\nwait 0.3");
        app.Play("press 270 420\nhold 6\nrelease\nwait 0.2");
        ASSERT_TRUE(AppDriver::Shown("reloadObject")) << "the magazine of special_1 is empty";
    }

    // The first back of a run may offer the rating prompt; it is declined.
    void DeclineRating() {
        if (!AppDriver::Shown("_popupRate")) return;
        ASSERT_GE(app.WaitFor([] { return AppDriver::Shown("_noThankButton"); }, 5), 0);
        app.Tap("_noThankButton");
        app.WaitFor([] { return !AppDriver::Shown("_popupRate"); }, 2);
    }

    // The firing view of the next weapon answers its buttons: a mode change and the back press.
    void NextWeaponAnswers() {
        auto* manager = game::GameManager::Instance();
        EXPECT_FALSE(manager->isReloading) << "no reload is left running";
        if (!AppDriver::Shown("item_special_2")) app.Tap("specialModeButton");
        app.Play("click-gun special_2\nwait 0.3");
        ASSERT_TRUE(manager->gunInUse) << "special_2 in hand";
        ASSERT_EQ(manager->gunUnit->mainInfoUnit.gunId, "special_2");
        app.Tap("modeSingleBtn");
        EXPECT_EQ(manager->GameMode, Common::GameMode::Single) << "the fire-mode button answers";
        app.Tap("backButton");
        EXPECT_TRUE(AppDriver::Shown("item_special_2")) << "the back button answers";
        EXPECT_FALSE(manager->gunInUse);
    }

    AppDriver app;
};

TEST_F(LeavingAWeaponTest, BackWithTheReloadPromptShowingTakesThePromptAway) {
    LaunchToHome();
    EmptySpecial1();
    app.Play("click backButton\nwait 0.2");
    DeclineRating();
    EXPECT_FALSE(AppDriver::Shown("reloadObject")) << "the prompt left with the weapon";
    app.Tap("backSpecialButton");
    ASSERT_TRUE(AppDriver::Shown("stunModeButton")) << "the home panel";
    EXPECT_FALSE(AppDriver::Shown("reloadObject")) << "no prompt over the home panel";
    NextWeaponAnswers();
}

TEST_F(LeavingAWeaponTest, BackDuringTheReloadAdsHalfSecondCancelsTheDelayedReload) {
    // Every reload tap shows an interstitial first, and no interstitial can be displayed.
    nlohmann::json remote = ReadJson(std::filesystem::path(GUNSIM_SOURCE_ASSETS) / "remote_config.json");
    remote["show_ad_on_reload"] = "1,2,3";
    nlohmann::json network =
        ReadJson(std::filesystem::path(GUNSIM_SOURCE_ASSETS) / "ads/local_ad_network.json");
    network["formats"]["interstitial"]["display_failure_rate"] = 1.0;
    const auto remoteFile = app.dataDir() / "remote_test.json";
    const auto networkFile = app.dataDir() / "network_test.json";
    WriteJson(remoteFile, remote);
    WriteJson(networkFile, network);
    ScopedSetting remoteSetting("GUNSIM_REMOTE_CONFIG", remoteFile.string());
    ScopedSetting networkSetting("GUNSIM_AD_NETWORK", networkFile.string());

    LaunchToHome();
    ASSERT_EQ(game::GameManager::Instance()->timeToShowAdsOnReloadLst, (std::vector<int>{1, 2, 3}));
    EmptySpecial1();
    auto* gun = dynamic_cast<game::Gun*>(game::GameManager::Instance()->gunUnit.get());
    ASSERT_NE(gun, nullptr);
    app.Play("click reloadButton\nwait 0.1\nclick backButton\nwait 1");
    DeclineRating();
    EXPECT_FALSE(hosts::ShownFullScreenAd());
    EXPECT_FALSE(AppDriver::Shown("reloadObject"));
    NextWeaponAnswers();
}

}  // namespace
