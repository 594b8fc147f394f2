#pragma once
// AnimationClip: a named stretch of animation time with a length, a loop flag and animation
// events. An event names a function that the animator calls, when playback passes the event's
// time, on the components of its object that receive animation events. Motion curves are not
// modelled: what the system relies on is clip lengths and the events.
//
// A clip that is meant to repeat an action while its state is held puts the event at its end:
//
//     auto shoot = std::make_shared<AnimationClip>("shoot", 0.15f, true);
//     shoot->AddEvent(0.15f, "EffectOn");   // once per further loop, never on entry
#include <string>
#include <vector>

namespace engine {

// A call to a function by name at a time of a clip.
struct AnimationEvent {
    float time = 0;            // seconds from the start of the clip, in [0, length]
    std::string functionName;  // passed to IAnimationEventReceiver::OnAnimationEvent
};

class AnimationClip {
  public:
    // Throws std::invalid_argument unless `length` is above 0.
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return _name; }
    // Seconds of one pass at speed 1.
    float length() const { return _length; }
    // Whether playback wraps to the start at the end.
    bool isLooping() const { return _loop; }

    // Adds an event; events at the same time keep the order they were added in. Throws
    // std::invalid_argument when `time` lies outside [0, length].
    AnimationClip& AddEvent(float time, std::string functionName);
    // The events, by time.
    const std::vector<AnimationEvent>& events() const { return _events; }

  private:
    std::string _name;
    float _length;
    bool _loop;
    std::vector<AnimationEvent> _events;
};

}  // namespace engine
