#pragma once
// AnimationClip: a named stretch of animation time with a length, a loop flag, animation
// events and motion curves. An event names a function that the animator calls, when playback
// passes the event's time, on the components of its object that receive animation events. A
// curve moves one property of the animator's object, or of a child named by its path below
// it ("slide", "body/hammer"), over the clip's time; the animator samples the curves of the
// current state every frame. Curves add motion only: the length, the loop and the events
// alone decide when states change and events fire.
//
// A clip that is meant to repeat an action while its state is held puts the event at its end:
//
//     auto shoot = std::make_shared<AnimationClip>("shoot", 0.15f, true);
//     shoot->AddEvent(0.15f, "EffectOn");   // once per further loop, never on entry
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

// What a curve moves: the transform's local position (x, y), turn about z in degrees and
// scale (x, y), or a channel of the colour of the object's picture or text.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    Rotation,
    ScaleX,
    ScaleY,
    ColorR,
    ColorG,
    ColorB,
    ColorA
};

// The object and property a curve moves; an empty path is the animator's own object.
struct AnimationBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    friend bool operator==(const AnimationBinding&, const AnimationBinding&) = default;
    // Spelled out: the browser build's standard library has no three-way comparison of strings.
    friend bool operator<(const AnimationBinding& a, const AnimationBinding& b) {
        return std::tie(a.path, a.property) < std::tie(b.path, b.property);
    }
};

struct ClipCurve {
    AnimationBinding binding;
    AnimationCurve curve;
};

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

    // Sets the curve of a property of the object at `path`, replacing one set before. Throws
    // std::invalid_argument for a curve without keys.
    AnimationClip& SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    const std::vector<ClipCurve>& curves() const { return _curves; }
    // The curve of that binding, or nullptr.
    const AnimationCurve* FindCurve(const AnimationBinding& binding) const;
    // Where a curve is read `seconds` after the state was entered: looping clips wrap, others
    // stop at their end.
    float SampleTime(double seconds) const;

  private:
    std::string _name;
    float _length;
    bool _loop;
    std::vector<AnimationEvent> _events;
    std::vector<ClipCurve> _curves;
};

}  // namespace engine
