/*
 * Checks a clip's length and keeps its events sorted by time, in whatever order they are added.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(length), _loop(loop) {
    // Negated so that a NaN length fails as well.
    if (!(length > 0)) throw std::invalid_argument("animation clip '" + _name + "' needs a length above 0");
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
    if (!(time >= 0 && time <= _length)) {
        throw std::invalid_argument("event '" + functionName + "' lies outside clip '" + _name + "'");
    }
    // The insertion point is past equal times: adding 0.5 to 0.2, 0.5, 0.9 puts it third.
    auto after = std::upper_bound(_events.begin(), _events.end(), time,
                                  [](float t, const AnimationEvent& event) { return t < event.time; });
    _events.insert(after, AnimationEvent{time, std::move(functionName)});
    return *this;
}

}  // namespace engine
