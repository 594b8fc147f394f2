/*
 * Runs a weapon from pick to removal and decides when an interstitial ad may interrupt play. At
 * start it loads the gun records, asks for the remote tuning values and opens gaps for native ads
 * in the weapon lists. Picking builds the weapon from its template and sets the phase to Play,
 * reloading waits in a coroutine, and removal undoes both. The first finished reload after a pick
 * may unlock another weapon, chosen with the remote lock lists. Separately, a timer fed by each
 * frame opens the ad gate, and showing an ad closes it again.
 */
#include "gameplay/GameManager.h"

#include <algorithm>
#include <limits>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

#include "data/DataController.h"
#include "data/UserDatas.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/Debug.h"
#include "gameplay/FlashlightPlugin.h"
#include "gameplay/Gun.h"
#include "gameplay/Kit.h"
#include "gameplay/SoundManager.h"
#include "gameplay/TouchManager.h"
#include "gameplay/WeaponReadout.h"
#include "kit/ads/AdManager.h"
#include "kit/remote/FireBaseManager.h"

namespace game {

namespace {

template <class T>
bool Contains(const std::vector<T>& values, const T& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// A remote value handed to `apply` on this manager, if the manager is still there.
void OnRemote(GameManager* manager, const char* key,
              std::function<void(GameManager&, const platform::ConfigValue&)> apply) {
    Kit<ZELK::FireBaseManager>().GetValueRemoteAsync(
        key, [target = engine::Ref<GameManager>(manager),
              apply = std::move(apply)](const platform::ConfigValue& value) {
            if (GameManager* live = target.get()) apply(*live, value);
        });
}

// Every piece between separators, empty ones included.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    // For "a, b" split at ", ", the separator is found at 1, "a" is stored, the start moves to 3
    // and the remainder "b" is added after the loop. Empty text therefore gives one empty piece,
    // not an empty list.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Accepts a decimal number with an optional sign and surrounding spaces, so " -12 " gives -12.
// Anything else, such as "", "1.5" or "7 8", throws std::invalid_argument.
int ParseInt32(const std::string& piece) {
    auto first =
        std::find_if_not(piece.begin(), piece.end(), [](unsigned char c) { return std::isspace(c); });
    // The search from the back stops at the last non-space character, and base() turns that into
    // the position just after it. For a blank piece this lands before `first`, which the next
    // statement turns into an empty string.
    auto last = std::find_if_not(piece.rbegin(), piece.rend(), [](unsigned char c) {
                    return std::isspace(c);
                }).base();
    std::string digits = first < last ? std::string(first, last) : std::string();
    std::size_t start = !digits.empty() && (digits[0] == '+' || digits[0] == '-') ? 1 : 0;
    // A size equal to `start` means there are no digits at all, either an empty piece or a lone
    // sign. all_of alone would accept both.
    if (digits.size() == start ||
        !std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(start), digits.end(),
                     [](unsigned char c) { return std::isdigit(c); })) {
        throw std::invalid_argument("not a whole number: \"" + piece + "\"");
    }
    // stoll itself throws std::out_of_range past 64 bits; the check below catches what fits there
    // but not in an int, such as 2147483648.
    long long value = std::stoll(digits);
    if (value < INT32_MIN || value > INT32_MAX) throw std::out_of_range("outside 32 bits: \"" + piece + "\"");
    return static_cast<int>(value);
}

}  // namespace

void GameManager::Awake() {
    SingletonMono::Awake();
    engine::Application::setTargetFrameRate(1000);
}

void GameManager::Start() {
    gunSubInfoDict = DataController::Instance().GunInfo().GetRecordGunInfo();
    AskRemoteTuning();
    ReserveNativeAdPlaces();
}

// Registers one handler per remote key. Each field keeps its current value until its handler runs,
// and a list is replaced as a whole, not added to.
void GameManager::AskRemoteTuning() {
    OnRemote(this, "ad_inter_time_off", [](GameManager& self, const platform::ConfigValue& value) {
        self.offAdsInterByTime = value.BooleanValue();
    });
    OnRemote(this, "ad_time_show", [](GameManager& self, const platform::ConfigValue& value) {
        // A value an unsigned 32-bit count cannot hold would wrap into a gap of nothing (an
        // interstitial at every chance): the shipped gap stays instead. 0 means no gap.
        const std::int64_t seconds = value.LongValue();
        if (seconds < 0 || seconds > std::int64_t{std::numeric_limits<std::uint32_t>::max()}) {
            Debug::LogWarning("ad_time_show " + std::to_string(seconds) + " is outside 0 to " +
                              std::to_string(std::numeric_limits<std::uint32_t>::max()) + "; the shipped " +
                              std::to_string(kShippedMaxCountDown) + " s stays");
            self.maxCountDown = kShippedMaxCountDown;
        } else {
            // Values between the signed and unsigned 32-bit limits are capped, so 3000000000
            // becomes 2147483647 and does not turn negative in the cast.
            self.maxCountDown = static_cast<std::int32_t>(
                std::min<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::max()));
        }
        Debug::Log("Inter ads max time: " + std::to_string(self.maxCountDown));
    });
    OnRemote(this, "special_gun_lock_list", [](GameManager& self, const platform::ConfigValue& value) {
        self.specialLockLst = ConvertStringRemoteToListString(value.StringValue());
        Debug::Log("special_gun_lock_list: " + value.StringValue() +
                   " - count: " + std::to_string(self.specialLockLst.size()));
    });
    OnRemote(this, "stun_gun_lock_list", [](GameManager& self, const platform::ConfigValue& value) {
        self.stunLockLst = ConvertStringRemoteToListString(value.StringValue());
        Debug::Log("stun_gun_lock_list: " + value.StringValue() +
                   " - count: " + std::to_string(self.stunLockLst.size()));
    });
    OnRemote(this, "show_ad_on_reload", [](GameManager& self, const platform::ConfigValue& value) {
        // The text is converted before the assignment, so a piece that is not a number throws and
        // leaves the earlier list in place.
        self.timeToShowAdsOnReloadLst = ConvertStringRemoteToListRewardSkin(value.StringValue());
        Debug::Log("show_ad_on_reload: " + value.StringValue() +
                   " - count: " + std::to_string(self.timeToShowAdsOnReloadLst.size()));
    });
    OnRemote(this, "ad_inter_on_pick_gun", [](GameManager& self, const platform::ConfigValue& value) {
        self.setAdsOnFirstTime(value.BooleanValue());
        Debug::Log(std::string("ad_inter_on_pick_gun: ") + (self.AdsOnFirstTime() ? "True" : "False"));
    });
}

// Puts a null entry at fixed places of both weapon lists. Code that walks these lists must expect
// null entries, as GiveThisManAGun does.
void GameManager::ReserveNativeAdPlaces() {
    auto reserve = [](std::vector<std::shared_ptr<UnitInfo>>& list,
                      std::initializer_list<std::size_t> places) {
        for (std::size_t index : places) {
            if (index >= list.size()) {
                throw std::out_of_range("GameManager: no weapon at " + std::to_string(index) +
                                        " to make room for a native ad");
            }
            // Places count in the list as already widened, so they must be in ascending order:
            // with gaps at 3 and 8, the second stands before the weapon first at index 7. A place
            // that is already null is left alone, so a second run adds nothing.
            if (list[index]) list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), nullptr);
        }
    };
    reserve(specialGunObjects, {3, 8, 17, 24, 30});
    reserve(stunGunObjects, {3, 7});
}

void GameManager::Update() {
    // The timer counts up in seconds and stops growing once it reaches the gap. With a gap of 0
    // the gate opens on the next frame.
    if (currentCountDown >= static_cast<float>(maxCountDown)) {
        setIsPlayInter(true);
    } else {
        currentCountDown += engine::Time::deltaTime();
    }
}

void GameManager::setScreenState(Common::ScreenState value) {
    screenState = value;
    SoundManager::Instance()->CheckAndPlayTheme();
}

// Replaces the weapon in hand with a new one built from the unit's template. A missing template or
// a template without a UnitBase throws, and by then the previous weapon is already gone.
void GameManager::PickAGun(const UnitInfo& infoUnitPick, const Common::GunSubInfo& subInfo) {
    DestroyGunInUse();
    CurrentGamePhase = Common::GamePhase::Play;
    if (!infoUnitPick.UnitPrefab)
        throw std::invalid_argument("GameManager: " + infoUnitPick.gunId + " has no template");
    engine::GameObject* weapon = engine::Instantiate(infoUnitPick.UnitPrefab.get(), GunPositionTrans.get());
    gunUnit = weapon->GetComponent<UnitBase>();
    if (!gunUnit)
        throw std::invalid_argument("GameManager: the template of " + infoUnitPick.gunId + " has no weapon");
    gunUnit->SetUpUnit(infoUnitPick, subInfo);
    gunInUse = weapon;

    TouchManager* touch = TouchManager::Instance();
    touch->Cooldown = infoUnitPick.delayShoot;
    // Clears the wait left by the previous weapon, whose delay may have been longer.
    touch->CooldownCountdown = 0;

    auto& firebase = Kit<ZELK::FireBaseManager>();
    firebase.LogEventWithParameterAsync("select_weapon",
                                        ZELK::FireBaseManager::EventParams{{"id_gun", infoUnitPick.gunId}});
    // Despite its name, the flag turns true once the first pick has been logged, so this event is
    // sent once for this manager.
    if (!isFirstOfSession) {
        isFirstOfSession = true;
        firebase.LogEventWithParameterAsync(
            "screen_view_data",
            ZELK::FireBaseManager::EventParams{{"id_screen", std::string("gameplay_start")}});
    }
    // Each pick allows one more try at a free unlock, made when a reload ends.
    _isGetFreeGun = false;
}

void GameManager::DestroyTheGun() {
    CurrentGamePhase = Common::GamePhase::None;
    DestroyGunInUse();
    TouchManager::Instance()->DeleteAllAction();
    // The component answers until the end of the frame: this stops a stun gun's spark and loop.
    gunUnit->ActiveEffectGun(false);
    FlashlightPlugin::Instance()->TurnOff();
    WeaponReadout* screens = WeaponReadout::Current();
    screens->ActiveEffectOnShoot(false);
    screens->ActiveEffectOnShoot2(false);
    // A reload belongs to the weapon in hand: its prompt, a reload due after the reload's ad and
    // a reload under way all go with it.
    screens->ActiveReloadTut(false, "");
    screens->CancelDelayedReload();
    // A reload left waiting would wake later and set the phase back to Play with no weapon in
    // hand.
    StopReload();
}

// Safe to call with no reload under way, since a handle of 0 means there is none. The phase is
// left untouched.
void GameManager::StopReload() {
    if (reloadRoutine != 0) StopCoroutine(reloadRoutine);
    reloadRoutine = 0;
    isReloading = false;
}

void GameManager::DestroyGunInUse() {
    if (!gunInUse) return;
    // gunInUse is cleared at once because the object itself lives until the end of the frame;
    // gunUnit is not cleared here, and DestroyTheGun relies on that.
    engine::Destroy(gunInUse.get());
    gunInUse = nullptr;
}

void GameManager::ReloadTheGun() {
    if (!gunInUse || !gunUnit) {
        Debug::LogWarning("ReloadTheGun: no weapon in hand, nothing to reload");
        return;
    }
    // A new request restarts the wait, so two reloads do not run side by side.
    StopReload();
    isReloading = true;
    try {
        float seconds = gunUnit->ReloadAmmo();
        Kit<ZELK::FireBaseManager>().LogEventWithParameterAsync(
            "count_reload", ZELK::FireBaseManager::EventParams{{"id_gun", gunUnit->gunID()}});
        reloadRoutine = StartCoroutine(ReloadRoutine(seconds));
    } catch (...) {
        // Without this, an error while refilling or starting the wait would leave isReloading set
        // with no routine to clear it.
        StopReload();
        throw;
    }
}

engine::Coroutine GameManager::ReloadRoutine(float seconds) {
    // The phase stays as it was while the reload runs, so input is not read.
    co_await engine::WaitForSeconds{seconds};
    // The routine is past its wait, so its handle is dropped first; a StopReload from here on has
    // nothing to stop.
    reloadRoutine = 0;
    // Play resumes even when the free unlock fails.
    struct Resume {
        GameManager& self;
        // The guard is created after the wait, so a reload cancelled while waiting does not bring
        // Play back.
        ~Resume() {
            self.CurrentGamePhase = Common::GamePhase::Play;
            self.isReloading = false;
        }
    } resume{*this};
    GiveThisManAGun();
}

// Unlocks the first weapon, in weapon-list order, that is on the lock list and not yet owned. If
// the locks are A and B and A is owned, B is given. Needs a weapon in hand, whose kind selects the
// lists.
void GameManager::GiveThisManAGun() {
    if (_isGetFreeGun) return;
    // Set before the search, so a try that finds nothing also counts until the next pick.
    _isGetFreeGun = true;
    std::vector<std::string> unlocked = UserDatas::Instance()->UnlockedList();

    const UnitBase& inHand = *gunUnit.get();
    // typeid compares the exact class, so a subclass of Gun would be handled with the stun guns.
    const bool firearm = typeid(inHand) == typeid(Gun);
    const auto& weapons = firearm ? specialGunObjects : stunGunObjects;
    const auto& locks = firearm ? specialLockLst : stunLockLst;
    _imageGunUnlockFull->transform()->localEulerAngles =
        firearm ? engine::Vector3{0, 0, -90} : engine::Vector3{};

    auto candidate =
        std::find_if(weapons.begin(), weapons.end(), [&](const std::shared_ptr<UnitInfo>& weapon) {
            return weapon && Contains(locks, weapon->gunId) && !Contains(unlocked, weapon->gunId);
        });
    if (candidate == weapons.end()) return;

    unlocked.push_back((*candidate)->gunId);
    // The local list is a copy, so the unlock takes effect only when the whole list is handed
    // back.
    UserDatas::Instance()->setUnlockedList(unlocked);
    _imageGunUnlockSmall->sprite = (*candidate)->iconUnit;
    _imageGunUnlockFull->sprite = (*candidate)->iconUnit;
    _imageGunUnlockSmall->gameObject()->parent()->SetActive(true);
}

// Runs onDone straight away when no ad is due or ads are switched off; otherwise it waits for the
// ad to report Closed.
void GameManager::ShowInterAds(std::function<void()> onDone) {
    ++btnHasAdsClick;
    SoundManager::Instance()->PlayButtonSound();
    if (IsPlayInter() && !offAdsInterByTime) {
        setIsPlayInter(false);
        // Reset here so the gate stays shut while the ad is up, and again on closing, so that the
        // gap is measured from the end of the ad.
        currentCountDown = 0;
        Kit<ZELK::AdManager>().ShowInterstitial(
            [self = engine::Ref<GameManager>(this), onDone](ZELK::InterVideoState state) {
                if (state != ZELK::InterVideoState::Closed || !self) return;
                self->currentCountDown = 0;
                self->setIsPlayInter(false);
                if (onDone) onDone();
            },
            false);
    } else if (onDone) {
        onDone();
    }
    if (Contains(timeToLogBtn, btnHasAdsClick)) {
        Kit<ZELK::FireBaseManager>().LogClickBtnEvent("btn_cnt", std::to_string(btnHasAdsClick), -1, "");
    }
}

void GameManager::TurnOnGun(bool isOn) {
    if (gunInUse) gunInUse->SetActive(isOn);
}

void GameManager::ChangeColorEffect(engine::Color change) {
    gunUnit->ChangeColorEffect(change);
}

std::vector<std::string> GameManager::ConvertStringRemoteToListString(const std::string& text) {
    // The separator includes the space: "g1, g2" gives two ids, while "g1,g2" stays a single one.
    return Split(text, ", ");
}

std::vector<int> GameManager::ConvertStringRemoteToListRewardSkin(const std::string& text) {
    std::vector<int> values;
    // Splitting at the bare comma is enough here, because ParseInt32 drops the spaces: "3, 5"
    // gives 3 and 5. An empty piece, as in "3,,5", throws.
    for (const std::string& piece : Split(text, ","))
        values.push_back(ParseInt32(piece));
    return values;
}

}  // namespace game
