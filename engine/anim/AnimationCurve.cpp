/*
 * Keeps keyframes sorted by time and interpolates between neighbours. Evaluate finds the two keys
 * around a time, turns the time into a fraction of their gap, and lets Shape bend that fraction by
 * the earlier key's ease before blending the values.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AnimationCurve AnimationCurve::Constant(float value) {
    AnimationCurve curve;
    curve.AddKey(0, value);
    return curve;
}

AnimationCurve& AnimationCurve::AddKey(float time, float value, Ease ease) {
    if (!std::isfinite(time) || time < 0 || !std::isfinite(value)) {
        throw std::invalid_argument("animation key needs a finite time of 0 or more and a finite value");
    }
    // Finds the first key at or after the time, so an equal time is replaced, not doubled, and
    // times stay strictly increasing.
    auto at = std::lower_bound(_keys.begin(), _keys.end(), time,
                               [](const Keyframe& key, float t) { return key.time < t; });
    if (at != _keys.end() && at->time == time) {
        *at = {time, value, ease};
    } else {
        _keys.insert(at, {time, value, ease});
    }
    return *this;
}

float AnimationCurve::Shape(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::EaseOut: {
            const float u = 1 - t;
            // Fast at first, then slowing: t = 0.5 gives 1 - 0.125 = 0.875.
            return 1 - u * u * u;
        }
        case Ease::Spring: {
            // A damped cosine, rescaled so that it lands exactly on 1 at the end: it first
            // overshoots by about a fifth, then swings back under and settles.
            constexpr float kPi = 3.14159265f;
            const float decay = std::exp(-4.5f * t);
            const float swing = std::cos(2.5f * kPi * t);
            const float endDecay = std::exp(-4.5f);
            const float endSwing = std::cos(2.5f * kPi);
            const float raw = 1 - decay * swing;
            const float end = 1 - endDecay * endSwing;
            // At t = 1 raw equals end, so the sum is exactly the missing part added back; at t = 0
            // nothing is added.
            return raw + (1 - end) * t;
        }
        case Ease::Hold:
            return t < 1 ? 0.f : 1.f;
    }
    return t;
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    // Outside the keys the curve holds its first or last value, with no extrapolation.
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.f;
    // Linear keys (0, 10) and (2, 20) at time 0.5 give t = 0.25 and so 12.5. A spring's fraction
    // may pass 1, carrying the result beyond b's value.
    return a.value + (b.value - a.value) * Shape(a.ease, t);
}

}  // namespace engine
