/*
 * Runs the loading bar and ends the loading when it is full. Init resets the flags and the bar and
 * starts listening to it; Update then moves it by _loadingMaxvalue per _maxTimeLoading seconds.
 * Conditions are marked through waitToSetDoneCondition, and the last one calls StopLoading, which
 * only changes those two numbers, so a forced finish also ends through Update and
 * OnLoadingValueChanged. Call SetMaxTimeLoading before Init.
 */
#include "kit/loading/LoadingManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "foundation/Debug.h"
#include "kit/remote/FireBaseManager.h"
#include "kit/root/ErrorText.h"
#include "kit/root/Required.h"

namespace ZELK {

using namespace std::chrono_literals;

void LoadingManager::Start() {
    _versionText->text = "Version <color=red>" + engine::Application::version() + "</color>";
}

void LoadingManager::Update() {
    // Nothing moves before the first Init, even while no maximum time is set yet.
    if (_loadingMaxvalue != 0) {
        // With 100 to cover in 30 s, a frame of 1/60 s adds about 0.056.
        _loading->setValue(_loading->value() +
                           _loadingMaxvalue * engine::Time::deltaTime() / _maxTimeLoading);
    }
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.1f%%", static_cast<double>(_loading->value()));
    _loadingText->text = percent;
}

// The count is kept, so a later Init without a number uses it again.
LoadingManager& LoadingManager::Init(int numberCondition, DoneCallback onDone) {
    _numberCondition = numberCondition;
    return Init(std::move(onDone));
}

LoadingManager& LoadingManager::Init(DoneCallback onDone) {
    // A forced finish leaves 0.2 s behind as the maximum time. Unless a new time is set, the next
    // bar fills that fast and StopLoading ignores calls.
    if (_maxTimeLoading == kStopTime) {
        game::Debug::Log(
            "[Brasq3rdLib]==><color=yellow>Your time loading is to fast! You should call SetMaxTimeLoading "
            "first!</color><==");
    }
    // A negative count becomes 0 here, because converted to size_t it would ask for a huge list.
    _conditionDone.assign(static_cast<std::size_t>(std::max(_numberCondition, 0)), false);
    _loadingMaxvalue = _loading->maxValue;
    _loading->setValue(0);
    RemoveBarListeners();
    // Drops callbacks already in the list; those still waiting in AddDoneLoading are not in it yet
    // and join later.
    _onDone.clear();
    if (onDone) _onDone.push_back(std::move(onDone));
    _loading->onValueChanged.AddListener(
        engine::Delegate<void(float)>(this, &LoadingManager::OnLoadingValueChanged));
    _loadingPopUp->SetActive(true);
    _isLoadingStart = true;
    return *this;
}

void LoadingManager::OnLoadingValueChanged(float value) {
    // The comparison is exact, which is why the bar's range has to end at 100.
    if (value != 100) return;
    game::Debug::Log("[Brasq3rdLib]==>Loading Done!<==");
    _loadingPopUp->SetActive(false);
    _isLoadingStart = false;
    // The popup is already closed here, so an exception from analytics or a callback cannot keep
    // it on screen.
    try {
        for (const char* screen : {"loading_end", "lobby_start"}) {
            (void)Required(FireBaseManager::Instant())
                .LogEventWithParameter("screen_view_data",
                                       FireBaseManager::EventParams{{"id_screen", std::string(screen)}});
        }
        // A copy: a callback may start the next loading, which replaces the list.
        const std::vector<DoneCallback> callbacks = _onDone;
        for (const DoneCallback& callback : callbacks)
            callback(_conditionDone);
    } catch (...) {
        game::Debug::LogError("[Brasq3rdLib]==> callback ondone loading error: " + CurrentErrorText() +
                              " <==");
    }
    RemoveBarListeners();
}

void LoadingManager::RemoveBarListeners() {
    // Every listener goes, those bound where the scene was built included.
    _loading->onValueChanged = engine::UIEvent<float>();
}

LoadingManager& LoadingManager::SetMaxTimeLoading(float maxTime) {
    _maxTimeLoading = maxTime;
    return *this;
}

// Spreads the remaining distance over 0.2 s: at 40 of 100, the last 60 take about twelve frames of
// 1/60 s. The early return keeps a second call from recomputing a smaller distance and slowing the
// finish.
void LoadingManager::StopLoading() {
    if (_maxTimeLoading == kStopTime) return;
    game::Debug::Log("[Brasq3rdLib]==> <color=red>Force stop loading!</color> <==");
    _loadingMaxvalue = _loading->maxValue - _loading->value();
    _maxTimeLoading = kStopTime;
}

LoadingManager& LoadingManager::AddOnDoneLoadingAsync(DoneCallback callback) {
    // The bar stays full after a loading, so until the next Init a callback given here runs at
    // once, inside this call.
    if (_loading->value() >= 99) {
        if (callback) callback(_conditionDone);
    } else {
        (void)AddDoneLoading(std::move(callback));
    }
    return *this;
}

engine::Task<void> LoadingManager::AddDoneLoading(DoneCallback callback) {
    engine::Ref<LoadingManager> self(this);
    double timer = 0;
    while (!_isLoadingStart && timer < 240000) {
        co_await engine::Delay(500ms);
        // The manager may have been destroyed during the delay, so this test must come before any
        // member is touched.
        if (!self) co_return;
        timer += 500;
    }
    if (callback) _onDone.push_back(std::move(callback));
}

LoadingManager& LoadingManager::DoneCondition(int id) {
    (void)waitToSetDoneCondition(id);
    return *this;
}

// Waits without a time limit for a loading to run. With zero conditions no ID passes the range
// check, so the bar then ends by time or by a direct StopLoading.
engine::Task<void> LoadingManager::waitToSetDoneCondition(int id) {
    engine::Ref<LoadingManager> self(this);
    while (!_isLoadingStart) {
        co_await engine::Delay(500ms);
        if (!self) co_return;
    }
    if (id >= static_cast<int>(_conditionDone.size())) {
        game::Debug::LogError(
            "[Brasq3rdLib]==> ID condition not exist, check number of conditon on inspector! <==");
        co_return;
    }
    // From 99 on the loading counts as finished and the flag stays unset.
    if (_loading->value() >= 99) {
        game::Debug::LogWarning("[Brasq3rdLib]==> Loading already stop, maybe check your game flow! <==");
        co_return;
    }
    // A negative ID throws here, which ends this wait and changes nothing.
    if (_conditionDone.at(static_cast<std::size_t>(id))) co_return;
    _conditionDone[static_cast<std::size_t>(id)] = true;
    // With three conditions and flags 0 and 2 set, marking 1 finds no open flag and stops the
    // loading; marking 1 first would return here.
    for (bool done : _conditionDone) {
        if (!done) co_return;
    }
    game::Debug::Log("[Brasq3rdLib]==> All condition is done! stop loading! <==");
    StopLoading();
}

LoadingManager& LoadingManager::DoneConditionSelf(int id, std::function<bool()> predicate) {
    (void)waitSelfDoneCondition(id, std::move(predicate));
    return *this;
}

engine::Task<void> LoadingManager::waitSelfDoneCondition(int id, std::function<bool()> predicate) {
    engine::Ref<LoadingManager> self(this);
    double timer = 0;
    for (;;) {
        co_await engine::Delay(500ms);
        if (!self) co_return;
        timer += 500;
        // Time counts even while no loading runs. Step 481 brings the timer to 240500 and leaves
        // the loop, so the predicate is asked at most 480 times.
        if (timer > 240000) break;
        if (!_isLoadingStart) continue;
        try {
            if (predicate()) break;
        } catch (...) {
            game::Debug::LogError(
                "[Brasq3rdLib]==> Error on invoke predicate waitSelfDoneCondition, error: " +
                CurrentErrorText() + "! <==");
            // Leaving the loop still marks the condition, so a failing predicate does not hold up
            // the loading. An empty one throws std::bad_function_call and ends the same way.
            break;
        }
    }
    co_await engine::Delay(1500ms);
    if (!self) co_return;
    co_await waitToSetDoneCondition(id);
}

}  // namespace ZELK
