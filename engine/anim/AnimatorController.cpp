/*
 * Builds the state machine that animators later read: states, transitions and layers are checked
 * as they are added, and bad input throws before anything is stored. States and transitions live
 * in deques because references to them are handed out, and _default and the animators' playheads
 * point at states; adding more at the end leaves those valid.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

namespace engine {

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode,
                                                               std::string parameter, float threshold) {
    conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
    return *this;
}

// Moves the transition from the animator's check at the start of a step to its search for exits
// during playback. Conditions still apply as well.
AnimatorStateTransition& AnimatorStateTransition::ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
}

// A negative or NaN duration becomes 0, which means no mixing.
AnimatorStateTransition& AnimatorStateTransition::Duration(float seconds) {
    duration = seconds > 0 ? seconds : 0;
    return *this;
}

AnimatorController::AnimatorController(std::string name) : _name(std::move(name)) {}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> motion,
                                            float speed) {
    if (name.empty() || FindState(name)) {
        throw std::invalid_argument("controller '" + _name + "' needs a new, non-empty name for state '" +
                                    name + "'");
    }
    if (!motion)
        throw std::invalid_argument("state '" + name + "' of controller '" + _name + "' needs a clip");
    // Both errors above are thrown before the name is moved from, since their messages use it.
    AnimatorState& state = _states.emplace_back(AnimatorState{std::move(name), std::move(motion), speed});
    if (!_default) _default = &state;
    return state;
}

// Both states must already exist. The lookups serve only as checks; the transition stores names,
// which are looked up again when it is taken.
AnimatorStateTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
    StateOrThrow(from);
    StateOrThrow(to);
    return _transitions.emplace_back(AnimatorStateTransition{from, to, {}, false, 1.f});
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
    StateOrThrow(to);
    // The empty `from` marks a transition from any state. It cannot clash with a state, as
    // AddState refuses empty names.
    return _transitions.emplace_back(AnimatorStateTransition{"", to, {}, false, 1.f});
}

void AnimatorController::setDefaultState(const std::string& name) {
    _default = &StateOrThrow(name);
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const auto& state : _states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

const AnimatorState* AnimatorController::defaultState() const {
    return _default;
}

// Builds a new list on each call, sharing ownership of the clips.
std::vector<std::shared_ptr<const AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    for (const auto& state : _states)
        clips.push_back(state.motion);
    return clips;
}

// The layer needs a default state because its playhead enters that state when the animator starts.
void AnimatorController::AddLayer(std::shared_ptr<const AnimatorController> layer) {
    if (!layer || !layer->defaultState())
        throw std::invalid_argument("controller '" + _name + "' needs a layer with states");
    _layers.push_back(std::move(layer));
}

const AnimatorState& AnimatorController::StateOrThrow(const std::string& name) const {
    const AnimatorState* state = FindState(name);
    if (!state) throw std::invalid_argument("controller '" + _name + "' has no state '" + name + "'");
    return *state;
}

}  // namespace engine
