#pragma once
// AnimationCurve: one animated value over a clip's time, given by keys. Between two keys the
// value moves from the first key's value to the second's along the first key's easing:
//
//     Linear   at a constant rate;
//     EaseOut  fast at first, slowing into the second key (a cubic);
//     Spring   past the second key's value and back, a damped overshoot that settles on it;
//     Hold     stays at the first key's value, then steps to the second's.
//
// Before the first key the value is the first key's, after the last the last key's.
//
//     AnimationCurve kick;
//     kick.AddKey(0.00f, 0, Ease::EaseOut).AddKey(0.03f, -24, Ease::Spring).AddKey(0.2f, 0);
#include <vector>

namespace engine {

enum class Ease { Linear, EaseOut, Spring, Hold };

struct Keyframe {
    float time = 0;
    float value = 0;
    // How the value moves on to the next key.
    Ease ease = Ease::Linear;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // A curve that stays at `value`.
    static AnimationCurve Constant(float value);

    // Adds a key; a key at the time of one already there replaces it. Throws
    // std::invalid_argument for a negative or non-finite time or a non-finite value.
    AnimationCurve& AddKey(float time, float value, Ease ease = Ease::Linear);
    // The keys, by time.
    const std::vector<Keyframe>& keys() const { return _keys; }
    bool empty() const { return _keys.empty(); }

    // The value at `time` (0 for a curve without keys).
    float Evaluate(float time) const;

    // The share of the way from one key to the next at `t` (0 to 1) of the way along `ease`;
    // Spring goes above 1 on the way.
    static float Shape(Ease ease, float t);

  private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
