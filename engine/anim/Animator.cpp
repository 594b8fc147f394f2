/*
 * Plays a controller's state machines on one object and writes the resulting pose into its
 * transforms and graphics. The base machine and each layer have a playhead with a state and a clip
 * time; Step moves the playheads one after another through StepLayer, then ApplyPose combines them
 * into one value per property. All playheads read the same parameters, so a trigger used by one is
 * gone for those after it. Events are dispatched in the middle of a step, so receiver code may
 * switch states or disable the animator; FireEvents and StepLayer report that by returning false.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SteppedComponents.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Animation runs first after LateUpdate, so that particles and sounds its events start are
// counted in the same frame.
using AnimatorStepper = SteppedComponents<Animator, 100>;

// A controller whose exit-time transitions lead round in a circle of zero length would
// otherwise never finish a step.
constexpr int kMaxTransitionsPerStep = 64;

}  // namespace

// Playheads hold bare pointers into the controller, which _controller keeps alive. Triggers, bools
// and floats are left as they are. A null controller leaves no playheads, so Step then does
// nothing.
void Animator::setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _heads.clear();
    // Makes the next ApplyPose run Bind again, since targets and curves come from the controller's
    // clips. Rest values are then read anew, from whatever the object shows at that moment.
    _boundTo = nullptr;
    if (!_controller) return;
    _heads.push_back(Playhead{_controller.get()});
    for (const auto& layer : _controller->layers())
        _heads.push_back(Playhead{layer.get()});
    for (Playhead& head : _heads)
        Enter(head, head.machine->defaultState());
}

// Triggers form a set, not a count: setting one twice before it is used still leaves one to use.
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

// Looks only among the base machine's states and moves only its playhead; layers keep playing. The
// state is entered without a blend, which also ends any mix still running.
void Animator::Play(const std::string& stateName) {
    const AnimatorState* state = _controller ? _controller->FindState(stateName) : nullptr;
    if (!state) {
        Log::Warning("animator on '" + name() + "' has no state '" + stateName + "'", this);
        return;
    }
    Enter(_heads.front(), state);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(std::size_t layer) const {
    if (layer >= _heads.size() || !_heads[layer].state) return {};
    const Playhead& head = _heads[layer];
    const float length = head.state->motion->length();
    // The reported speed is the plain product and can be negative, whereas Rate holds playback at
    // 0 in that case.
    return AnimatorStateInfo{head.state->name, static_cast<float>(head.time / length), length,
                             head.state->speed * _speed, head.state->motion->isLooping()};
}

void Animator::Step(double seconds) {
    if (_heads.empty() || !_heads.front().state) return;
    // Layers are stepped by index: a receiver may set another controller during an event.
    for (std::size_t i = 0; i < _heads.size(); ++i) {
        // False from an animator that is still active means a receiver switched state: the other
        // layers still step and the pose is written. Once it is disabled, the step ends here and
        // no pose is written.
        if (!StepLayer(_heads[i], seconds) && !isActiveAndEnabled()) return;
    }
    ApplyPose();
}

bool Animator::StepLayer(Playhead& head, double seconds) {
    if (!head.state) return true;
    // Taken before any time passes, so the whole step is played in the new state.
    if (const auto* ready = ReadyTransition(head)) Take(head, *ready);
    // The mix advances by the full step in seconds, unscaled by the playback rate. One started by
    // an exit-time transition further down begins to advance on the next step.
    if (head.previous) {
        head.blend += seconds;
        head.previousTime += seconds * Rate(head);
        if (head.blend >= head.blendLength) head.previous = nullptr;
    }
    double remaining = seconds;
    for (int taken = 0; taken < kMaxTransitionsPerStep; ++taken) {
        const double rate = Rate(head);
        const double from = head.time;
        const double to = from + remaining * rate;
        double at = to;
        // With no exit due, `at` stays equal to `to` and the rest of the step is played in one go.
        const AnimatorStateTransition* exit = DueExit(head, from, to, &at);
        // Fired up to and including the exit moment, so an event at the clip's end is called
        // before an exit at time 1. On false, time and fresh must stay untouched: a state entered
        // by the receiver keeps time 0 and its events at 0 for the next step.
        if (!FireEvents(head, from, at)) return false;
        head.time = at;
        head.fresh = false;
        if (!exit) return true;
        // Turns clip time back into seconds. At rate 2, a step of 0.1 from 0.9 would reach 1.1; an
        // exit at 1.0 uses 0.1 of clip time, or 0.05 seconds, and leaves 0.05 for the next state.
        // At rate 0 no time is used up.
        if (rate > 0) remaining -= (at - from) / rate;
        Take(head, *exit);
    }
    return true;
}

void Animator::OnEnable() {
    AnimatorStepper::Current().Add(this);
    for (Playhead& head : _heads)
        Enter(head, head.machine->defaultState());
}

// The playheads stay as they were, so state info can still be read; OnEnable is what restarts
// them.
void Animator::OnDisable() {
    AnimatorStepper::Current().Remove(this);
}

// Only one outgoing state is kept: a blended entry during a running mix drops the older state and
// mixes from the one just left. Raising entries even when the same state is entered again lets
// FireEvents notice a restart.
void Animator::Enter(Playhead& head, const AnimatorState* state, float blend) {
    if (blend > 0 && head.state) {
        head.previous = head.state;
        head.previousTime = head.time;
        head.blend = 0;
        head.blendLength = blend;
    } else {
        head.previous = nullptr;
    }
    head.state = state;
    head.time = 0;
    head.fresh = true;
    ++head.entries;
}

// A transition without conditions holds at all times, so without an exit time it is taken at the
// next step in its state.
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

// Clears just the triggers this transition names; others stay set for later transitions or layers.
// The target is looked up in the playhead's own machine, so a layer cannot lead into a base state.
void Animator::Take(Playhead& head, const AnimatorStateTransition& transition) {
    for (const auto& condition : transition.conditions) {
        if (condition.mode == AnimatorConditionMode::Trigger) _triggers.erase(condition.parameter);
    }
    Enter(head, head.machine->FindState(transition.to), transition.duration);
}

const AnimatorStateTransition* Animator::ReadyTransition(const Playhead& head) const {
    const auto& transitions = head.machine->transitions();
    auto ready = [&](bool fromAnyState) -> const AnimatorStateTransition* {
        for (const auto& transition : transitions) {
            const bool matches = fromAnyState ? transition.from.empty() : transition.from == head.state->name;
            if (matches && !transition.hasExitTime && Holds(transition)) return &transition;
        }
        return nullptr;
    };
    const auto* fromAny = ready(true);
    return fromAny ? fromAny : ready(false);
}

// Leaves `at` untouched when nothing is due. Conditions are tested as they stand now, not as they
// may be at the exit moment.
const AnimatorStateTransition* Animator::DueExit(const Playhead& head, double from, double to,
                                                 double* at) const {
    const double length = head.state->motion->length();
    const bool looping = head.state->motion->isLooping();
    const AnimatorStateTransition* due = nullptr;
    double dueAt = to;
    for (const auto& transition : head.machine->transitions()) {
        if (transition.from != head.state->name || !transition.hasExitTime || !Holds(transition)) continue;
        const double exitAt = transition.exitTime * length;
        double point;
        if (looping && transition.exitTime < 1) {
            // Finds this loop's exit point, or the next loop's if that has passed. With length 2
            // and exit time 0.25, playback from 3 gives 2 + 0.5 = 2.5, which is behind, so 4.5. A
            // point exactly at `from` counts as passed unless the state was just entered.
            point = std::floor(from / length) * length + exitAt;
            if (point < from || (point == from && !head.fresh)) point += length;
        } else {
            // Once the exit time has passed, the transition waits only for its conditions.
            point = std::max(exitAt, from);
        }
        // The earliest point wins; on a tie the transition added first stays.
        if (point > to || (due && point >= dueAt)) continue;
        due = &transition;
        dueAt = point;
    }
    if (due) *at = dueAt;
    return due;
}

bool Animator::FireEvents(Playhead& head, double from, double to) {
    const AnimationClip& clip = *head.state->motion;
    if (clip.events().empty()) return true;
    const std::uint64_t entry = head.entries;
    // The start is left out and the end included, so an event on the border between two steps
    // fires once. A fresh state also includes its start, or events at 0 would be lost.
    auto due = [&](double t) { return (t > from || (head.fresh && t == from)) && t <= to; };
    const double length = clip.length();
    const double lastLoop = clip.isLooping() ? std::floor(to / length) : 0;
    // Visits every loop the span touches. With length 0.5 and an event at 0.5, playing from 0.4 to
    // 1.1 visits loops 0 to 2 and fires at 0.5 and 1.0; 1.5 lies beyond the span. A clip that does
    // not loop has only loop 0.
    for (double loop = clip.isLooping() ? std::floor(from / length) : 0; loop <= lastLoop; ++loop) {
        for (const auto& event : clip.events()) {
            if (!due(loop * length + event.time)) continue;
            Dispatch(head, event);
            // Checked after each event, because the remaining ones belong to a state that may no
            // longer be playing.
            if (head.entries != entry || !isActiveAndEnabled()) return false;
        }
    }
    return true;
}

void Animator::Dispatch(const Playhead& head, const AnimationEvent& event) {
    const auto receivers = gameObject()->GetComponents<IAnimationEventReceiver>();
    if (receivers.empty()) {
        Log::Warning("animation event '" + event.functionName + "' of clip '" + head.state->motion->name() +
                         "' on '" + name() + "' has no receiver",
                     this);
        return;
    }
    // Every receiver gets the event, even if an earlier one threw, switched state or disabled the
    // animator; FireEvents looks at the outcome afterwards.
    for (auto* receiver : receivers) {
        try {
            receiver->OnAnimationEvent(event.functionName);
        } catch (...) {
            Engine::ReportException(("animation event '" + event.functionName + "'").c_str(), this);
        }
    }
}

// Never negative, so playback does not run backwards; DueExit and FireEvents rely on `to` not
// being before `from`.
double Animator::Rate(const Playhead& head) const {
    return std::max(0.0, static_cast<double>(_speed) * head.state->speed);
}

void Animator::Bind() {
    _targets.clear();
    _boundTo = gameObject();
    // A set, so a property animated by several clips or layers becomes one target with one rest
    // value.
    std::set<AnimationBinding> bindings;
    for (const Playhead& head : _heads) {
        for (const auto& clip : head.machine->animationClips()) {
            for (const ClipCurve& curve : clip->curves())
                bindings.insert(curve.binding);
        }
    }
    for (const AnimationBinding& binding : bindings) {
        Target target{binding};
        target.transform = binding.path.empty() ? transform() : transform()->Find(binding.path);
        if (!target.transform) {
            Log::Warning("animator on '" + name() + "' finds no '" + binding.path + "' to move", this);
            continue;
        }
        target.graphic = target.transform->gameObject()->GetComponent<Graphic>();
        // Relies on the colour properties coming last in AnimatedProperty, from ColorR on.
        const bool colour = binding.property >= AnimatedProperty::ColorR;
        if (colour && !target.graphic) continue;
        target.rest = Read(target);
        _targets.push_back(std::move(target));
    }
    // Must follow the loop above: entry i of each clip's list belongs to _targets[i], and bindings
    // that were not found have no entry.
    _curvesOf.clear();
    for (const Playhead& head : _heads) {
        for (const auto& clip : head.machine->animationClips()) {
            auto& curves = _curvesOf[clip.get()];
            curves.clear();
            for (const Target& target : _targets)
                curves.push_back(clip->FindCurve(target.binding));
        }
    }
}

// Binds on first use, and again when the component finds itself on another object. Expects a state
// in every playhead: Step checks the base, and AddLayer refuses a layer without one.
void Animator::ApplyPose() {
    if (_boundTo != gameObject()) Bind();
    if (_targets.empty()) return;
    // Each layer's curves for its current state and the state it mixes out of.
    struct Sampled {
        const std::vector<const AnimationCurve*>* entered = nullptr;
        const std::vector<const AnimationCurve*>* left = nullptr;
        float enteredAt = 0, leftAt = 0, weight = 1;
    };
    auto curvesOf = [&](const AnimatorState* state) -> const std::vector<const AnimationCurve*>* {
        auto found = _curvesOf.find(state->motion.get());
        return found == _curvesOf.end() ? nullptr : &found->second;
    };
    std::vector<Sampled> layers;
    layers.reserve(_heads.size());
    for (const Playhead& head : _heads) {
        Sampled s;
        s.entered = curvesOf(head.state);
        s.enteredAt = head.state->motion->SampleTime(head.time);
        if (head.previous && head.blendLength > 0) {
            s.left = curvesOf(head.previous);
            s.leftAt = head.previous->motion->SampleTime(head.previousTime);
            s.weight = static_cast<float>(std::clamp(head.blend / head.blendLength, 0.0, 1.0));
        }
        layers.push_back(s);
    }
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        // Starts at rest and passes through the layers in order; a layer without a curve for this
        // target hands the value on unchanged.
        float value = _targets[i].rest;
        for (const Sampled& s : layers) {
            const AnimationCurve* curve = s.entered ? (*s.entered)[i] : nullptr;
            const float entered = curve ? curve->Evaluate(s.enteredAt) : value;
            // A side without a curve uses the value from below, so motion fades to or from it.
            // With 10 on the left, 20 entered and 0.05 of a 0.2 second blend done, the weight is
            // 0.25 and the result 12.5.
            if (s.left) {
                const AnimationCurve* before = (*s.left)[i];
                const float left = before ? before->Evaluate(s.leftAt) : value;
                value = left + (entered - left) * s.weight;
            } else {
                value = entered;
            }
        }
        Write(_targets[i], value);
    }
}

// The graphic may be null for position, rotation and scale; Bind keeps a colour target only when
// it has one.
float Animator::Read(const Target& target) const {
    const Transform& t = *target.transform;
    const auto* graphic = static_cast<const Graphic*>(target.graphic);
    switch (target.binding.property) {
        case AnimatedProperty::PositionX:
            return t.localPosition.x;
        case AnimatedProperty::PositionY:
            return t.localPosition.y;
        case AnimatedProperty::Rotation:
            return t.localEulerAngles.z;
        case AnimatedProperty::ScaleX:
            return t.localScale.x;
        case AnimatedProperty::ScaleY:
            return t.localScale.y;
        case AnimatedProperty::ColorR:
            return graphic->color.r;
        case AnimatedProperty::ColorG:
            return graphic->color.g;
        case AnimatedProperty::ColorB:
            return graphic->color.b;
        case AnimatedProperty::ColorA:
            return graphic->color.a;
    }
    return 0;
}

// Has to cover the same properties and fields as Read, or rest values would be put back in the
// wrong place.
void Animator::Write(const Target& target, float value) const {
    Transform& t = *target.transform;
    auto* graphic = static_cast<Graphic*>(target.graphic);
    switch (target.binding.property) {
        case AnimatedProperty::PositionX:
            t.localPosition.x = value;
            return;
        case AnimatedProperty::PositionY:
            t.localPosition.y = value;
            return;
        case AnimatedProperty::Rotation:
            t.localEulerAngles.z = value;
            return;
        case AnimatedProperty::ScaleX:
            t.localScale.x = value;
            return;
        case AnimatedProperty::ScaleY:
            t.localScale.y = value;
            return;
        case AnimatedProperty::ColorR:
            graphic->color.r = value;
            return;
        case AnimatedProperty::ColorG:
            graphic->color.g = value;
            return;
        case AnimatedProperty::ColorB:
            graphic->color.b = value;
            return;
        case AnimatedProperty::ColorA:
            graphic->color.a = value;
            return;
    }
}

}  // namespace engine
