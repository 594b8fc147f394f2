// Every part of the app that a finger can tap is tagged "UI", so that a tap on it never fires the
// weapon in hand: the app is walked through every scene and every overlay it shows (start-up,
// the full-screen ads, the banner, the native ads, both weapon screens and their pop-ups), and at
// each stop every object of every live scene is looked at, shown or hidden.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "tests/app/AppDriver.h"

namespace {

using gunsim::test::AppDriver;

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (engine::Transform* at = object.transform()->parent(); at; at = at->parent())
        path = at->gameObject()->name() + "/" + path;
    return path;
}

// The objects a tap can land on that are not tagged "UI": every control (a button or a slider)
// and every picture that catches the pointer. The touch input fires unless something under the
// finger is tagged, so an untagged picture that catches taps is one that shoots through.
std::set<std::string> UntaggedTappables() {
    // Panels that make their content when first shown make it now, so that it is looked at too.
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i)->GetRootGameObjects())
            root->BuildPendingContent();
    }
    std::set<std::string> untagged;
    for (auto* control : engine::FindObjectsOfType<engine::Selectable>(true)) {
        if (!control->gameObject()->CompareTag("UI")) untagged.insert(PathOf(*control->gameObject()));
    }
    for (auto* graphic : engine::FindObjectsOfType<engine::Graphic>(true)) {
        if (!graphic->raycastTarget || graphic->gameObject()->CompareTag("UI")) continue;
        untagged.insert("(picture) " + PathOf(*graphic->gameObject()));
    }
    return untagged;
}

std::string Listed(const std::map<std::string, std::string>& untagged) {
    std::string text;
    for (const auto& [name, stop] : untagged)
        text += "\n  " + name + "  (first met at: " + stop + ")";
    return text;
}

TEST(UiTags, NothingATapCanLandOnIsLeftUntagged) {
    AppDriver app;
    app.Launch();
    // Each untagged object, with the first stop that met it.
    std::map<std::string, std::string> untagged;
    auto look = [&](const std::string& stop) {
        for (const auto& name : UntaggedTappables())
            untagged.emplace(name, stop);
    };
    look("loading screen");
    ASSERT_GE(app.WaitFor([] { return !AppDriver::Shown("_loadingPopUp"); }, 40), 0);
    app.WaitFor(AppDriver::CloseOffered, 10);
    ASSERT_NE(hosts::ShownFullScreenAd(), nullptr);
    look("app-open ad");
    app.CloseShownAd();
    app.Play("wait 2");
    look("language pop-up and its native ad");
    app.Tap("confirmButton");
    app.Play("wait 2");
    look("home panel and banner");

    app.Tap("specialModeButton");
    app.Play("wait 2");
    look("special list and its native ads");
    app.ScrollIntoView("item_special_5");
    app.Play("click-gun special_5\nwait 0.5");
    ASSERT_NE(hosts::ShownFullScreenAd(), nullptr) << "the rewarded video of a locked weapon";
    look("rewarded video");
    app.CloseShownAd();
    look("special firing view");
    app.Play("wait 31\nclick modeSingleBtn\nwait 0.3");
    ASSERT_NE(hosts::ShownFullScreenAd(), nullptr) << "the paced interstitial";
    look("interstitial");
    app.CloseShownAd();

    app.Tap("backButton");
    if (AppDriver::Shown("_popupRate")) {
        look("rating prompt");
        ASSERT_GE(app.WaitFor([] { return AppDriver::Shown("_noThankButton"); }, 5), 0);
        app.Tap("_noThankButton");
    }
    app.Tap("backSpecialButton");
    app.Tap("stunModeButton");
    app.Play("wait 2");
    look("stun list and its native ads");
    app.Play("click-gun stun_1\nwait 0.5");
    look("stun firing view");

    EXPECT_TRUE(untagged.empty()) << "not tagged \"UI\":" << Listed(untagged);
}

}  // namespace
