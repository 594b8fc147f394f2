// The app as a person meets it on a new phone and on the next launch, played through the
// headless host's script runner on one data directory, and what its owner then sees in the
// analytics log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/UserDatas.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/ui/Text.h"
#include "gameplay/GameManager.h"
#include "gameplay/Gun.h"
#include "screens/GunItemUI.h"
#include "tests/app/AppDriver.h"

namespace {

using gunsim::test::AppDriver;

bool Has(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Index of the first event of that name whose parameter `key` is `value`, or -1.
int IndexOf(const std::vector<nlohmann::json>& events, const std::string& name, const std::string& key,
            const std::string& value) {
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& event = events[i];
        if (event["event"] == name && event["params"].contains(key) && event["params"][key] == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool UnlockedNow(const std::string& gunId) {
    return Has(game::UserDatas::Instance()->UnlockedList(), gunId);
}

TEST(FirstAndSecondRun, WhatTheUserAndTheOwnerSee) {
    AppDriver app;
    app.Launch();

    // First launch: the loading screen, the app-open ad after it, the language choice.
    EXPECT_TRUE(AppDriver::Shown("_loadingPopUp")) << "the loading screen opens the app";
    double loading = app.SitThroughStartUp();
    ASSERT_GE(loading, 0) << "the loading screen never closed";
    EXPECT_LE(loading, 30.0);
    ASSERT_TRUE(AppDriver::Shown("confirmButton")) << "the language pop-up belongs to the first run";
    app.Tap("confirmButton");
    EXPECT_FALSE(AppDriver::Shown("confirmButton"));

    // A special weapon fired one shot per tap until its magazine is empty.
    app.Tap("specialModeButton");
    ASSERT_TRUE(AppDriver::Shown("item_special_2"));
    app.Tap("item_special_2");
    app.Tap("modeSingleBtn");
    auto* gun = dynamic_cast<game::Gun*>(game::GameManager::Instance()->gunUnit.get());
    ASSERT_NE(gun, nullptr) << "special_2 is a firearm in hand";
    const int magazine = gun->bulletMax;
    ASSERT_GT(magazine, 0);
    int shots = 0;
    while (!AppDriver::Shown("reloadObject") && shots < 2 * magazine) {
        app.Play("press 270 420\nrelease\nwait 0.3");
        ++shots;
    }
    ASSERT_TRUE(AppDriver::Shown("reloadObject")) << "the reload prompt after " << shots << " taps";
    EXPECT_EQ(shots, magazine) << "one bullet a tap";
    EXPECT_EQ(engine::GameObject::Find("mainContentText")->GetComponent<engine::Text>()->text, "OUT OF AMMO");

    // The reload refills the magazine and, the first time after a pick, unlocks the first
    // still-locked special weapon for free.
    EXPECT_FALSE(UnlockedNow("special_4"));
    app.Tap("reloadButton");
    EXPECT_GE(app.WaitFor([] { return AppDriver::Shown("freeGunPanel"); }, 5), 0) << "the free-unlock panel";
    EXPECT_TRUE(UnlockedNow("special_4"));
    EXPECT_FALSE(UnlockedNow("special_5")) << "one free weapon a pick";
    {
        // The panel shows the new weapon once, upright: one picture of it in the frame drawn.
        const auto icon = game::GameManager::Instance()->_imageGunUnlockSmall->sprite->texture();
        std::vector<float> turns;
        for (const auto& command : engine::DrawListBuilder::Build().commands)
            if (auto* picture = std::get_if<engine::PictureCommand>(&command); picture && picture->texture == icon)
                turns.push_back(picture->rotation);
        EXPECT_EQ(turns, std::vector<float>{0.f}) << "the new weapon's pictures on the panel and their turns";
    }
    EXPECT_EQ(gun->bulletCurrent, magazine);
    app.Tap("closeFreeGunButton");
    EXPECT_FALSE(AppDriver::Shown("freeGunPanel"));
    EXPECT_EQ(gun->bulletCurrent, magazine) << "the tap on the panel's OK did not fire";
    EXPECT_FALSE(AppDriver::Shown("reloadObject"));

    // The settings pop-up over the firing view: every toggle stored off at once.
    app.Tap("settingButton");
    ASSERT_TRUE(AppDriver::Shown("settingPU"));
    for (const char* toggle : {"soundButton", "vibrateButton", "flashButton", "shakeButton"})
        app.Tap(toggle);
    for (const char* key : {"sound", "vibrate", "flash", "shake"}) {
        EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 1), 0) << key;
    }
    app.Tap("closeButton");
    EXPECT_FALSE(AppDriver::Shown("settingPU"));

    // The very first back from a weapon offers the rating prompt in place of an interstitial.
    app.Play("click backButton\nwait 0.2");
    EXPECT_FALSE(hosts::ShownFullScreenAd());
    ASSERT_TRUE(AppDriver::Shown("_popupRate"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("back_time"), 1);
    ASSERT_GE(app.WaitFor([] { return AppDriver::Shown("_noThankButton"); }, 5), 0);
    app.Tap("_noThankButton");
    app.WaitFor([] { return !AppDriver::Shown("_popupRate"); }, 2);
    EXPECT_FALSE(AppDriver::Shown("_popupRate"));

    // A locked weapon bought with a rewarded ad watched to its end.
    ASSERT_TRUE(AppDriver::Shown("item_special_5"));
    app.ScrollIntoView("item_special_5");
    app.Play("click-gun special_5\nwait 0.2");
    ASSERT_NE(hosts::ShownFullScreenAd(), nullptr) << "a locked entry offers a rewarded ad";
    EXPECT_FALSE(UnlockedNow("special_5")) << "not before the ad has run";
    app.CloseShownAd();
    EXPECT_TRUE(UnlockedNow("special_5"));
    EXPECT_EQ(game::GameManager::Instance()->gunUnit->mainInfoUnit.gunId, "special_5")
        << "and picked at once";
    app.Quit();

    auto events = app.AnalyticsEvents();
    int loadingEnd = IndexOf(events, "screen_view_data", "id_screen", "loading_end");
    int lobbyStart = IndexOf(events, "screen_view_data", "id_screen", "lobby_start");
    ASSERT_GE(loadingEnd, 0);
    EXPECT_GT(lobbyStart, loadingEnd);
    EXPECT_GE(IndexOf(events, "select_weapon", "id_gun", "special_2"), 0);
    EXPECT_GE(IndexOf(events, "count_reload", "id_gun", "special_2"), 0);
    EXPECT_GE(IndexOf(events, "reward_ad_on_click", "id_click", "special_5"), 0);
    EXPECT_GE(IndexOf(events, "btn_click", "id_click", "btn_special"), 0);
    EXPECT_GE(IndexOf(events, "select_weapon", "id_gun", "special_5"), 0);

    // Second launch on the same phone: no language step, the settings and both unlocks kept.
    app.Launch();
    EXPECT_TRUE(AppDriver::Shown("_loadingPopUp"));
    ASSERT_GE(app.SitThroughStartUp(), 0);
    app.Play("wait 1");
    EXPECT_FALSE(AppDriver::Shown("confirmButton")) << "the language pop-up shows on the first run only";
    for (const char* key : {"sound", "vibrate", "flash", "shake"}) {
        EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 1), 0) << key;
    }
    EXPECT_TRUE(UnlockedNow("special_4"));
    EXPECT_TRUE(UnlockedNow("special_5"));
    app.Tap("specialModeButton");
    for (const char* id : {"item_special_4", "item_special_5"}) {
        engine::GameObject* entry = engine::GameObject::Find(id);
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_FALSE(entry->GetComponent<game::GunItemUI>()->lockBG->activeSelf()) << id << " shows unlocked";
    }
}

}  // namespace
