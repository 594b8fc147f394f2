#pragma once
// AnimatorController: the state machine an Animator runs, built once (as editor content) and
// shared by every animator that uses it. Each state plays a clip at a speed; transitions leave
// a state when their conditions hold, either at once or when the clip reaches an exit time.
// Transitions from any state are checked before those of the current state; within each group
// the first one added wins.
//
// A firearm, whose shoot clip loops and calls EffectOn at its end while the trigger is held:
//
//     auto c = std::make_shared<AnimatorController>("gun");
//     c->AddState("idle", idleClip);
//     c->AddState("shoot", shootClip);           // looping clip, event at its end
//     c->AddState("reload", reloadClip);         // named "r_reload"
//     c->AddTransition("idle", "shoot").AddCondition(AnimatorConditionMode::Trigger, "shoot");
//     c->AddTransition("shoot", "idle").AddCondition(AnimatorConditionMode::Trigger, "idle");
//     c->AddAnyStateTransition("reload").AddCondition(AnimatorConditionMode::Trigger, "reload");
//     c->AddTransition("reload", "idle").ExitTime(1.f);
//
// Motion that must play whole whatever the states do (the kick of each shot) goes in a layer
// of its own, moved by its own triggers.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorConditionMode {
    Trigger,  // the trigger is set; taking the transition clears it
    If,       // the bool is true
    IfNot,    // the bool is false
    Greater,  // the float is above the threshold
    Less,     // the float is below the threshold
};

// One test of a parameter.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    std::string parameter;
    float threshold = 0;
};

// A way out of a state (or out of any state, when `from` is empty).
struct AnimatorStateTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalized time of the clip: below 1 on a looping clip, at that point of every loop;
    // otherwise once, and at any later time while the conditions hold.
    float exitTime = 1.f;
    // Seconds over which the pose moves from the state left to the state entered. The state
    // changes at once whatever the duration (events and times follow the new state); only the
    // curves' values are mixed, so that motion goes on without a jump.
    float duration = 0;

    // Adds a condition; every condition must hold.
    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, std::string parameter,
                                          float threshold = 0);
    // Makes the transition wait for the clip's normalized time `normalized`.
    AnimatorStateTransition& ExitTime(float normalized);
    // Mixes the pose over `seconds` (see `duration`).
    AnimatorStateTransition& Duration(float seconds);
};

// A state: a clip played at a speed.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> motion;
    float speed = 1.f;
};

class AnimatorController {
  public:
    explicit AnimatorController(std::string name);

    const std::string& name() const { return _name; }

    // Adds a state; the first one added is the default. Throws std::invalid_argument for an
    // empty name, a name already used or a missing clip. The reference stays valid for the controller's life.
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> motion, float speed = 1.f);
    // Adds a transition between two states. Throws std::invalid_argument for an unknown state.
    AnimatorStateTransition& AddTransition(const std::string& from, const std::string& to);
    // Adds a transition taken from whatever state is current, itself included.
    AnimatorStateTransition& AddAnyStateTransition(const std::string& to);
    // The state an animator enters when it starts. Throws std::invalid_argument when unknown.
    void setDefaultState(const std::string& name);

    // The state of that name, or nullptr.
    const AnimatorState* FindState(const std::string& name) const;
    // The default state, or nullptr while there are no states.
    const AnimatorState* defaultState() const;
    // Every transition, in the order added.
    const std::deque<AnimatorStateTransition>& transitions() const { return _transitions; }
    // The clips of the states, in the order the states were added (a clip used twice is listed twice).
    std::vector<std::shared_ptr<const AnimationClip>> animationClips() const;

    // Adds a layer: a state machine of its own run beside this one, on the same parameters,
    // after it in each step. Where the current state of a later layer has a curve for a
    // property, its value replaces the one of the layers before; elsewhere they show through.
    // A layer's clips are not among animationClips(). Throws std::invalid_argument for a
    // missing or state-less layer.
    void AddLayer(std::shared_ptr<const AnimatorController> layer);
    const std::vector<std::shared_ptr<const AnimatorController>>& layers() const { return _layers; }

  private:
    const AnimatorState& StateOrThrow(const std::string& name) const;

    std::string _name;
    std::deque<AnimatorState> _states;
    std::deque<AnimatorStateTransition> _transitions;
    const AnimatorState* _default = nullptr;
    std::vector<std::shared_ptr<const AnimatorController>> _layers;
};

}  // namespace engine
