#pragma once
// Animator: a component that runs an AnimatorController for its object. Game code sets its
// parameters (triggers, bools, floats) and the animator moves between states accordingly.
//
// Frame position: every live animator is advanced after LateUpdate (frame step 9, before
// particles and audio) by the frame's scaled time times speed(). A step first takes at most
// one transition whose conditions hold, then plays the current clip forward; it calls the
// clip's events that playback passes, in time order, and takes exit-time transitions at the
// moment they fall due, going on in the next state with the rest of the step. A long frame
// therefore fires every event it covers, loop after loop. Events at time 0 fire on entering
// the state; an event at a looping clip's end fires once per completed loop.
//
// Enabling the animator (or activating its object) starts the default state afresh;
// parameters keep their values.
//
// Motion: after each step the animator samples the curves of the current state of every
// layer and writes them into the objects they name. A property some clip of the controller
// animates but the current states do not is put back to the value it had when the animator
// first ran (its rest value). A transition with a duration mixes the pose of the state left,
// still playing on, into that of the state entered.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

// Where the current state is, as GetCurrentAnimatorStateInfo reports it.
struct AnimatorStateInfo {
    std::string name;
    // Time in the state divided by the clip length; past 1 after a full pass (2.5: halfway
    // through the third loop).
    float normalizedTime = 0;
    // Seconds of one pass of the state's clip.
    float length = 0;
    float speed = 1;
    bool loop = false;
    // True when the state is called `stateName`.
    bool IsName(const std::string& stateName) const { return name == stateName; }
};

class Animator : public Component {
  public:
    // The shared controller, or nullptr.
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return _controller; }
    // Sets the controller and enters its default state.
    void setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    // Multiplies the playback speed of every state; 0 holds playback.
    float speed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }

    // Sets a trigger; it stays set until a transition uses it or ResetTrigger clears it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Whether the trigger is set and not yet used.
    bool GetTrigger(const std::string& name) const { return _triggers.contains(name); }
    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    // False for a bool never set.
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    // 0 for a float never set.
    float GetFloat(const std::string& name) const;

    // Enters the state of that name from its start; an unknown name is logged and ignored.
    void Play(const std::string& stateName);
    // The current state of the base layer (0) or of a later one; empty while there is none.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(std::size_t layer = 0) const;

    // Advances playback by `seconds` of scaled time; the engine calls it once a frame.
    void Step(double seconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Where one layer's state machine is.
    struct Playhead {
        const AnimatorController* machine = nullptr;
        const AnimatorState* state = nullptr;
        double time = 0;            // seconds of clip time since the state was entered
        bool fresh = false;         // entered and not yet stepped: events at 0 are still due
        std::uint64_t entries = 0;  // counts state entries, so a step sees when a receiver changed state
        // The state left by the last transition with a duration, still playing while mixed out.
        const AnimatorState* previous = nullptr;
        double previousTime = 0;
        double blend = 0;
        double blendLength = 0;
    };
    // A property some clip animates, found on the object.
    struct Target {
        AnimationBinding binding;
        Transform* transform = nullptr;
        Component* graphic = nullptr;
        float rest = 0;
    };

    void Enter(Playhead& head, const AnimatorState* state, float blend = 0);
    bool Holds(const AnimatorStateTransition& transition) const;
    void Take(Playhead& head, const AnimatorStateTransition& transition);
    // The first transition without exit time whose conditions hold, or nullptr.
    const AnimatorStateTransition* ReadyTransition(const Playhead& head) const;
    // The exit-time transition due first within playback from `from` to `to`, with its moment.
    const AnimatorStateTransition* DueExit(const Playhead& head, double from, double to, double* at) const;
    // Plays one layer forward; false when a receiver stopped this animator's step.
    bool StepLayer(Playhead& head, double seconds);
    // Calls the events from `from` to `to`; false when a receiver stopped this animator's step.
    bool FireEvents(Playhead& head, double from, double to);
    void Dispatch(const Playhead& head, const AnimationEvent& event);
    double Rate(const Playhead& head) const;
    // Finds the animated properties on this object (again after being copied to another).
    void Bind();
    void ApplyPose();
    float Read(const Target& target) const;
    void Write(const Target& target, float value) const;

    std::shared_ptr<const AnimatorController> _controller;
    // The base layer first, then the controller's layers in order.
    std::vector<Playhead> _heads;
    std::vector<Target> _targets;
    // Per clip, its curve of each target (nullptr where it has none), found once when bound.
    std::map<const AnimationClip*, std::vector<const AnimationCurve*>> _curvesOf;
    const GameObject* _boundTo = nullptr;
    float _speed = 1.f;
    std::set<std::string> _triggers;
    std::map<std::string, bool> _bools;
    std::map<std::string, float> _floats;
};

}  // namespace engine
