#include "app/CustomLib.h"

#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ZELK/Observer.h"
#include "kit/ads/AdManager.h"
#include "kit/ads/AdNativeObject.h"
#include "kit/loading/LoadingManager.h"
#include "kit/localisation/LanguageManager.h"
#include "kit/root/CONSTANT.h"
#include "kit/root/Required.h"

namespace game {
namespace {

// The loading conditions, by ID.
constexpr int kAppOpenLoaded = 0;
constexpr int kLanguageSettled = 1;
constexpr int kInterstitialLoaded = 2;
constexpr int kGameSceneBuilt = 3;
constexpr int kConditions = 4;
constexpr int kGameScene = 1;

ZELK::AdManager& Ads() {
    return ZELK::Required(ZELK::AdManager::Instant());
}
ZELK::LoadingManager& Loading() {
    return ZELK::Required(ZELK::LoadingManager::Instant());
}

bool NoNetwork() {
    return engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
}

}  // namespace

// NOTE: the start-up must come before the language manager's first run, which stores "LAN" and
// announces "LAN_1ST" at once. The engine starts components in the order they went live, which
// the scene's content decides, so the two things that depend on coming first are taken here,
// at creation: every component of the start-up scene is created before any of them first runs.
// The rest of the start-up keeps its place in Start.
void CustomLib::Awake() {
    _languageChosenBefore = engine::PlayerPrefs::HasKey(ZELK::CONSTANT::LANGUAGE_ID);
    ZELK::Required(ZELK::Observer::Instant()).Subcribe(ZELK::CONSTANT::LAN_1ST, &CustomLib::OnFirstLanguage);
}

void CustomLib::Start() {
    ZELK::LoadingManager& loading = Loading();
    // NOTE: the two ad conditions need the ad network. Without a network the ads cannot load (they
    // fail with no network), so waiting on them would only hold the loading screen to its maximum:
    // offline at start they are marked done at once, and a network lost while loading ends their
    // wait as an ad loaded would.
    if (NoNetwork()) {
        loading.DoneCondition(kAppOpenLoaded);
        loading.DoneCondition(kInterstitialLoaded);
    } else {
        loading.DoneConditionSelf(kAppOpenLoaded, [] { return Ads().AdsOpenIsLoaded(0) || NoNetwork(); });
        loading.DoneConditionSelf(kInterstitialLoaded, [] { return Ads().InterstitialIsLoaded() || NoNetwork(); });
    }
    // The ad layer loads the start-up unit itself; the resume unit is asked for here.
    Ads().LoadAdResume();
    // NOTE: the loading screen also waits for the game scene: where files come over the network
    // (the browser) the scene is built once its files are in, which may take longer than the ads;
    // elsewhere it is built in the next frame.
    engine::SceneManager::LoadSceneAsync(kGameScene, engine::LoadSceneMode::Additive)
        ->OnCompleted([](engine::AsyncOperation&) { Loading().DoneCondition(kGameSceneBuilt); });
    loading.SetMaxTimeLoading(30).Init(kConditions, [](const std::vector<bool>&) { OnLoadingDone(); });
    if (_languageChosenBefore) {
        Ads().LoadNativeADsAsync({1, 2, 3, 4, 5, 6, 7});
        loading.DoneCondition(kLanguageSettled);
    } else {
        Ads().LoadNativeADsAsync({0, 1, 2, 3, 4, 5, 6, 7});
    }
}

void CustomLib::OnFirstLanguage(std::any languageChosenBefore) {
    if (std::any_cast<bool>(languageChosenBefore)) return;
    Ads().ShowNativeAsync(0, [](ZELK::AdNativeObject* view) {
        engine::Transform* placed = view->transform();
        placed->SetParent(ZELK::Required(ZELK::LanguageManager::Instant()).transform(), true);
        placed->localScale = engine::Vector3::one();
        placed->localPosition = {0, 0, 10};
        // The bottom 40 % of the pop-up (UI y grows downwards: from 0.6 to 1 of its height).
        if (auto* rect = dynamic_cast<engine::RectTransform*>(placed)) {
            rect->sizeDelta = {0, 0};
            rect->anchoredPosition = {0, 0};
            rect->anchorMin = {0, 0.6f};
            rect->anchorMax = {1, 1};
        }
        Loading().DoneCondition(kLanguageSettled);
    });
}

void CustomLib::OnLoadingDone() {
    Ads().SetAdNativeKeepReload(0, false);
    // Every report (a click, then the close) starts the banner again; a repeated start is harmless.
    Ads().ShowAdOpen(0, true, [](int, ZELK::OpenAdState) { Ads().InitializeBannerAdsAsync(); });
}

void CustomLib::HideNativeAd(ZELK::AdNativeObject* adNativeObject) {
    if (adNativeObject->GetComponentInParent<ZELK::AdManager>() != nullptr) return;
    adNativeObject->gameObject()->parent()->parent()->SetActive(false);
}

}  // namespace game
