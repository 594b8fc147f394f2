/*
 * Builds a clip's event and curve lists and answers lookups in them. Events are kept sorted by
 * time on insertion, while curves stay in the order first set and are searched linearly, one per
 * binding.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(length), _loop(loop) {
    // The negated test also turns away NaN; SampleTime relies on a length above 0 for its division
    // remainder.
    if (!(length > 0)) throw std::invalid_argument("animation clip '" + _name + "' needs a length above 0");
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
    if (!(time >= 0 && time <= _length)) {
        throw std::invalid_argument("event '" + functionName + "' lies outside clip '" + _name + "'");
    }
    // The search lands past events of equal time, which keeps their adding order.
    auto after = std::upper_bound(_events.begin(), _events.end(), time,
                                  [](float t, const AnimationEvent& event) { return t < event.time; });
    _events.insert(after, AnimationEvent{time, std::move(functionName)});
    return *this;
}

AnimationClip& AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    if (curve.empty()) throw std::invalid_argument("a curve of clip '" + _name + "' has no keys");
    AnimationBinding binding{std::move(path), property};
    for (ClipCurve& existing : _curves) {
        if (existing.binding == binding) {
            existing.curve = std::move(curve);
            return *this;
        }
    }
    _curves.push_back({std::move(binding), std::move(curve)});
    return *this;
}

// The pointer leads into the curve list, so a later SetCurve may invalidate it.
const AnimationCurve* AnimationClip::FindCurve(const AnimationBinding& binding) const {
    for (const ClipCurve& c : _curves) {
        if (c.binding == binding) return &c.curve;
    }
    return nullptr;
}

float AnimationClip::SampleTime(double seconds) const {
    if (seconds <= 0) return 0;
    if (!_loop) return static_cast<float>(std::min(seconds, static_cast<double>(_length)));
    // With length 2, 5 seconds reads at 1, and exactly 2 reads at 0, not at the end.
    return static_cast<float>(std::fmod(seconds, static_cast<double>(_length)));
}

}  // namespace engine
