// GameManager: the one scene manager of the toy. It owns the weapon in the user's hand (made
// from the weapon's template on a pick, destroyed on the back action), runs the reload and the
// free unlock that follows the first reload after a pick, and holds the game phase, the fire
// mode and the screen state that input, sound and screens consult. It also holds the tuning
// that remote configuration delivers: the interstitial pacing, the remote lock lists and the
// reload presses that show an ad first.
//
// The weapon lists hold the weapons as shown, top to bottom; an empty entry (nullptr) is a
// place for a native ad. At start the manager reserves such places at fixed positions.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/GunSubInfo.h"
#include "data/UnitInfo.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/Common.h"
#include "foundation/SingletonMono.h"
#include "gameplay/CrossTrafficInfo.h"
#include "gameplay/UnitBase.h"

namespace game {

class GameManager : public SingletonMono<GameManager> {
  public:
    // --- editor content ---
    std::vector<std::shared_ptr<UnitInfo>> specialGunObjects;
    std::vector<std::shared_ptr<UnitInfo>> stunGunObjects;
    // Where a picked weapon is placed.
    engine::Ref<engine::Transform> GunPositionTrans;
    std::vector<CrossTrafficInfo> crossTrafficLst;
    // The free-unlock panel's pictures; the small one's parent object is the panel.
    engine::Ref<engine::Image> _imageGunUnlockSmall;
    engine::Ref<engine::Image> _imageGunUnlockFull;

    // --- run time ---
    std::map<std::string, Common::GunSubInfo> gunSubInfoDict;
    engine::Ref<engine::GameObject> gunInUse;
    // The weapon component of gunInUse.
    engine::Ref<UnitBase> gunUnit;
    Common::GamePhase CurrentGamePhase = Common::GamePhase::None;
    Common::GameMode GameMode = Common::GameMode::Hold;
    // When true the paced interstitial never shows (remote "ad_inter_time_off").
    bool offAdsInterByTime = false;
    // Seconds between paced interstitials (remote "ad_time_show").
    // Seconds between two paced interstitials when the remote configuration says nothing usable.
    static constexpr std::int32_t kShippedMaxCountDown = 30;
    std::int32_t maxCountDown = kShippedMaxCountDown;
    // ShowInterAds calls in this run.
    std::int32_t btnHasAdsClick = 0;
    // Game time gathered towards the next paced interstitial.
    float currentCountDown = 0;
    bool isFirstShowRateSession = false;
    // From the start of a reload until play resumes.
    bool isReloading = false;
    bool isFirstOfSession = false;
    // Stored back-press counts at which the rating prompt is offered.
    std::vector<int> timeToShowRate = {1, 5, 10};
    // ShowInterAds counts at which "btn_cnt" is logged.
    std::vector<int> timeToLogBtn = {10, 20, 30, 40, 50};
    // Weapons locked until unlocked by a rewarded ad or the free unlock.
    std::vector<std::string> specialLockLst = {"special_4", "special_5"};
    std::vector<std::string> stunLockLst = {"stun_2", "stun_4"};
    // Reload presses (counted from 1) that show an interstitial first.
    std::vector<int> timeToShowAdsOnReloadLst = {0};
    std::vector<int> crossTrafficRateLst = {40, 60};
    // 1 square, 2 banner.
    std::int32_t crossTrafficIndex = 1;
    bool _isGetFreeGun = false;

    // Asks for a target frame rate of 1000.
    void Awake() override;
    // Loads the catalogue, asks for the remote tuning and reserves the native-ad places.
    void Start() override;
    // Advances the interstitial pacing.
    void Update() override;

    Common::ScreenState ScreenState() const { return screenState; }
    // Stores the state and lets the sound manager pause or play the lobby music.
    void setScreenState(Common::ScreenState value);
    // The first weapon pick of the run shows an interstitial at once (remote "ad_inter_on_pick_gun").
    bool AdsOnFirstTime() const { return adsOnFirstTime; }
    void setAdsOnFirstTime(bool value) { adsOnFirstTime = value; }
    // The pacing interval has run out: a paced interstitial may show.
    bool IsPlayInter() const { return isPlayInter; }
    void setIsPlayInter(bool value) { isPlayInter = value; }

    // Puts the weapon in hand: its template under GunPositionTrans, set up with both records.
    void PickAGun(const UnitInfo& infoUnitPick, const Common::GunSubInfo& subInfo);
    // Puts the weapon away: no phase, no input actions, no effect, torch and overlays off, and no
    // reload prompt or reload left (one due after the reload's ad included).
    void DestroyTheGun();
    // Reloads the weapon; play resumes after the reload animation. With no weapon in hand it
    // only logs a warning; a reload that fails leaves no reload under way.
    void ReloadTheGun();
    // The interstitial gate of the screens' buttons: counts the press, plays the button sound
    // and shows a paced interstitial when one is due. `onDone` runs at once when no ad is
    // asked for, else when the ad closes.
    void ShowInterAds(std::function<void()> onDone = nullptr);
    void TurnOnGun(bool isOn);
    void ChangeColorEffect(engine::Color change);
    void ChangeModeSingle() { GameMode = Common::GameMode::Single; }
    void ChangeModeHold() { GameMode = Common::GameMode::Hold; }
    void ChangeModeShake() { GameMode = Common::GameMode::Shake; }

    // "a, b" → {"a", "b"}: split at every ", ", pieces kept as they are, empty ones included.
    static std::vector<std::string> ConvertStringRemoteToListString(const std::string& text);
    // "2,5" → {2, 5}: split at every ",", each piece a decimal 32-bit integer (blanks around it
    // and a sign allowed). Throws std::invalid_argument or std::out_of_range for a bad piece.
    static std::vector<int> ConvertStringRemoteToListRewardSkin(const std::string& text);

  private:
    void AskRemoteTuning();
    void ReserveNativeAdPlaces();
    void DestroyGunInUse();
    engine::Coroutine ReloadRoutine(float seconds);
    // Calls off the reload under way, if any.
    void StopReload();
    // The free unlock, once per pick: the first still-locked weapon of the family in hand.
    void GiveThisManAGun();

    Common::ScreenState screenState = Common::ScreenState::HOME;
    bool adsOnFirstTime = false;
    bool isPlayInter = false;
    // The reload routine under way, or 0.
    engine::CoroutineId reloadRoutine = 0;
};

}  // namespace game
