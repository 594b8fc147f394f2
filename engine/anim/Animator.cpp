/*
 * Plays the states of a shared controller and turns elapsed time into event calls and state
 * changes. Step drives it: it takes a ready transition, asks DueExit how far playback may run
 * before an exit falls due, lets FireEvents call the events up to there, then takes the exit and
 * spends the time left in the next state. State changes go through Enter, which restarts the clock
 * and raises the entry count that FireEvents compares. Clip time is not wrapped; loops are found
 * by dividing it by the clip length.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SteppedComponents.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Animation runs first after LateUpdate, so that particles and sounds its events start are
// counted in the same frame.
using AnimatorStepper = SteppedComponents<Animator, 100>;

// A controller whose exit-time transitions lead round in a circle of zero length would
// otherwise never finish a step.
constexpr int kMaxTransitionsPerStep = 64;

}  // namespace

void Animator::setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    Enter(_controller ? _controller->defaultState() : nullptr);
}

void Animator::SetTrigger(const std::string& name) {
    _triggers.insert(name);
}

void Animator::ResetTrigger(const std::string& name) {
    _triggers.erase(name);
}

bool Animator::GetBool(const std::string& name) const {
    auto found = _bools.find(name);
    return found != _bools.end() && found->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto found = _floats.find(name);
    return found == _floats.end() ? 0.f : found->second;
}

void Animator::Play(const std::string& stateName) {
    const AnimatorState* state = _controller ? _controller->FindState(stateName) : nullptr;
    if (!state) {
        Log::Warning("animator on '" + name() + "' has no state '" + stateName + "'", this);
        return;
    }
    Enter(state);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    if (!_state) return {};
    const float length = _state->motion->length();
    return AnimatorStateInfo{_state->name, static_cast<float>(_time / length), length, _state->speed * _speed,
                             _state->motion->isLooping()};
}

void Animator::Step(double seconds) {
    if (!_state) return;
    if (const auto* ready = ReadyTransition()) Take(*ready);
    double remaining = seconds;
    // Each pass plays up to the next exit or the end of the step; at the limit, the time left is
    // dropped.
    for (int taken = 0; taken < kMaxTransitionsPerStep; ++taken) {
        const double rate = Rate();
        const double from = _time;
        const double to = from + remaining * rate;
        double at = to;
        const AnimatorStateTransition* exit = DueExit(from, to, &at);
        // A receiver that changed the state has already reset the clock through Enter, so storing
        // the old position below would overwrite it.
        if (!FireEvents(from, at)) return;
        _time = at;
        _fresh = false;
        if (!exit) return;
        // Turns clip time back into step time: at rate 2, playing from 0.8 to 1.0 uses 0.1 s, so a
        // 0.25 s step has 0.15 s left. At rate 0 no time was used.
        if (rate > 0) remaining -= (at - from) / rate;
        Take(*exit);
    }
}

void Animator::OnEnable() {
    AnimatorStepper::Current().Add(this);
    Enter(_controller ? _controller->defaultState() : nullptr);
}

void Animator::OnDisable() {
    AnimatorStepper::Current().Remove(this);
}

void Animator::Enter(const AnimatorState* state) {
    _state = state;
    _time = 0;
    _fresh = true;
    // Counted even when the same state is entered again, which comparing state pointers would
    // miss.
    ++_entries;
}

// An empty condition list holds, so a transition with neither conditions nor exit time is ready as
// soon as its state is current.
bool Animator::Holds(const AnimatorStateTransition& transition) const {
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [&](const AnimatorCondition& condition) {
                           switch (condition.mode) {
                               case AnimatorConditionMode::Trigger:
                                   return GetTrigger(condition.parameter);
                               case AnimatorConditionMode::If:
                                   return GetBool(condition.parameter);
                               case AnimatorConditionMode::IfNot:
                                   return !GetBool(condition.parameter);
                               case AnimatorConditionMode::Greater:
                                   return GetFloat(condition.parameter) > condition.threshold;
                               case AnimatorConditionMode::Less:
                                   return GetFloat(condition.parameter) < condition.threshold;
                           }
                           return false;
                       });
}

void Animator::Take(const AnimatorStateTransition& transition) {
    // The triggers tested are used up before the next state's transitions are examined, so one
    // SetTrigger cannot carry through two of them.
    for (const auto& condition : transition.conditions) {
        if (condition.mode == AnimatorConditionMode::Trigger) _triggers.erase(condition.parameter);
    }
    Enter(_controller->FindState(transition.to));
}

const AnimatorStateTransition* Animator::ReadyTransition() const {
    const auto& transitions = _controller->transitions();
    auto ready = [&](bool fromAnyState) -> const AnimatorStateTransition* {
        for (const auto& transition : transitions) {
            const bool matches = fromAnyState ? transition.from.empty() : transition.from == _state->name;
            if (matches && !transition.hasExitTime && Holds(transition)) return &transition;
        }
        return nullptr;
    };
    const auto* fromAny = ready(true);
    return fromAny ? fromAny : ready(false);
}

const AnimatorStateTransition* Animator::DueExit(double from, double to, double* at) const {
    const double length = _state->motion->length();
    const bool looping = _state->motion->isLooping();
    const AnimatorStateTransition* due = nullptr;
    double dueAt = to;
    for (const auto& transition : _controller->transitions()) {
        if (transition.from != _state->name || !transition.hasExitTime || !Holds(transition)) continue;
        const double exitAt = transition.exitTime * length;
        double point;
        if (looping && transition.exitTime < 1) {
            // Takes this loop's exit, or the next loop's if that is behind: with length 2, exit
            // time 0.25 and from 3, floor(1.5) * 2 + 0.5 gives 2.5, which moves on to 4.5. A point
            // equal to from belongs to the playback before it, unless the state is fresh.
            point = std::floor(from / length) * length + exitAt;
            if (point < from || (point == from && !_fresh)) point += length;
        } else {
            // Once the exit time has passed, the transition waits only for its conditions.
            point = std::max(exitAt, from);
        }
        // On a tie the transition added first stays chosen.
        if (point > to || (due && point >= dueAt)) continue;
        due = &transition;
        dueAt = point;
    }
    if (due) *at = dueAt;
    return due;
}

bool Animator::FireEvents(double from, double to) {
    const AnimationClip& clip = *_state->motion;
    if (clip.events().empty()) return true;
    const std::uint64_t entry = _entries;
    // The range leaves out its start and includes its end, so an event on the border of two steps
    // fires once; a fresh state includes the start too.
    auto due = [&](double t) { return (t > from || (_fresh && t == from)) && t <= to; };
    const double length = clip.length();
    // Loops are counted from state entry: with length 0.5, an event at 0.5 and playback from 0 to
    // 1.2, loops 0 to 2 are visited, firing at 0.5 and 1.0 but not at 1.5.
    const double lastLoop = clip.isLooping() ? std::floor(to / length) : 0;
    for (double loop = clip.isLooping() ? std::floor(from / length) : 0; loop <= lastLoop; ++loop) {
        for (const auto& event : clip.events()) {
            if (!due(loop * length + event.time)) continue;
            Dispatch(event);
            // Leaves before the clip is read again, since a receiver may have entered another
            // state or replaced the controller.
            if (_entries != entry || !isActiveAndEnabled()) return false;
        }
    }
    return true;
}

void Animator::Dispatch(const AnimationEvent& event) {
    const auto receivers = gameObject()->GetComponents<IAnimationEventReceiver>();
    if (receivers.empty()) {
        Log::Warning("animation event '" + event.functionName + "' of clip '" + _state->motion->name() +
                         "' on '" + name() + "' has no receiver",
                     this);
        return;
    }
    // A receiver that throws or changes the state does not keep the later ones from getting this
    // event.
    for (auto* receiver : receivers) {
        try {
            receiver->OnAnimationEvent(event.functionName);
        } catch (...) {
            Engine::ReportException(("animation event '" + event.functionName + "'").c_str(), this);
        }
    }
}

double Animator::Rate() const {
    // A negative product holds playback, so clip time never runs backwards.
    return std::max(0.0, static_cast<double>(_speed) * _state->speed);
}

}  // namespace engine
