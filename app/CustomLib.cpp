#include "app/CustomLib.h"

#include <vector>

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

namespace game {
namespace {

// The loading conditions, by ID.
constexpr int kAppOpenLoaded = 0;
constexpr int kLanguageSettled = 1;
constexpr int kInterstitialLoaded = 2;
constexpr int kGameScene = 1;

}  // namespace

// NOTE: the start-up must come before the language manager's first run, which stores "LAN" and
// announces "LAN_1ST" at once. The engine starts components in the order they went live, which
// the scene's content decides, so the two things that depend on coming first are taken here,
// at creation: every component of the start-up scene is created before any of them first runs.
// The rest of the start-up keeps its place in Start.
void CustomLib::Awake() {
    _languageChosenBefore = engine::PlayerPrefs::HasKey(ZELK::CONSTANT::LANGUAGE_ID);
    ZELK::Observer::Instant()->Subcribe(ZELK::CONSTANT::LAN_1ST, &CustomLib::OnFirstLanguage);
}

void CustomLib::Start() {
    ZELK::LoadingManager& loading = *ZELK::LoadingManager::Instant();
    loading.DoneConditionSelf(kAppOpenLoaded, [] { return ZELK::AdManager::Instant()->AdsOpenIsLoaded(0); });
    loading.DoneConditionSelf(kInterstitialLoaded,
                              [] { return ZELK::AdManager::Instant()->InterstitialIsLoaded(); });
    engine::SceneManager::LoadSceneAsync(kGameScene, engine::LoadSceneMode::Additive);
    loading.SetMaxTimeLoading(30).Init(3, [](const std::vector<bool>&) { OnLoadingDone(); });
    if (_languageChosenBefore) {
        ZELK::AdManager::Instant()->LoadNativeADsAsync({1, 2, 3, 4, 5, 6, 7});
        loading.DoneCondition(kLanguageSettled);
    } else {
        ZELK::AdManager::Instant()->LoadNativeADsAsync({0, 1, 2, 3, 4, 5, 6, 7});
    }
}

void CustomLib::OnFirstLanguage(std::any languageChosenBefore) {
    if (std::any_cast<bool>(languageChosenBefore)) return;
    ZELK::AdManager::Instant()->ShowNativeAsync(0, [](ZELK::AdNativeObject* view) {
        engine::Transform* placed = view->transform();
        placed->SetParent(ZELK::LanguageManager::Instant()->transform(), true);
        placed->localScale = engine::Vector3::one();
        placed->localPosition = {0, 0, 10};
        // The bottom 40 % of the pop-up (UI y grows downwards: from 0.6 to 1 of its height).
        if (auto* rect = dynamic_cast<engine::RectTransform*>(placed)) {
            rect->sizeDelta = {0, 0};
            rect->anchoredPosition = {0, 0};
            rect->anchorMin = {0, 0.6f};
            rect->anchorMax = {1, 1};
        }
        ZELK::LoadingManager::Instant()->DoneCondition(kLanguageSettled);
    });
}

void CustomLib::OnLoadingDone() {
    ZELK::AdManager& ads = *ZELK::AdManager::Instant();
    ads.SetAdNativeKeepReload(0, false);
    // Every report (a click, then the close) starts the banner again; a repeated start is harmless.
    ads.ShowAdOpen(0, true,
                   [](int, ZELK::OpenAdState) { ZELK::AdManager::Instant()->InitializeBannerAdsAsync(); });
}

void CustomLib::HideNativeAd(ZELK::AdNativeObject* adNativeObject) {
    if (adNativeObject->GetComponentInParent<ZELK::AdManager>() != nullptr) return;
    adNativeObject->gameObject()->parent()->parent()->SetActive(false);
}

}  // namespace game
