#pragma once
// StunArcs: the electric arcs of a stun gun held down. While its object is active (the spark's,
// switched on with the trigger) a jagged bright line with a glow jumps between the two
// electrodes, bowing up with a few branches, and is drawn anew every other frame at 60 Hz; both
// electrodes glow. Everything takes the spark's colour, the one picked on the colour wheel. The
// arc is made of turned segment pictures, one per piece of the line, made once and moved.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"

namespace content {

class StunArcs : public engine::Component {
  public:
    // The stun gun whose electrodes the arc joins ("stun_1").
    std::string gunId;
    // The spark, whose start colour the arc takes.
    engine::Ref<engine::ParticleSystem> spark;
    // Seconds between two drawings of the arc.
    float redrawEvery = 1.f / 30.f;

    // Adds the arc, its segments and the electrodes' glows under the spark's object.
    static void AddTo(engine::GameObject& sparkObject, engine::ParticleSystem& spark, const std::string& gunId);

    // The electrode tips on the screen, in pixels; false before the picture is in hand.
    bool ElectrodesOnScreen(engine::Vector2& left, engine::Vector2& right);

    void OnEnable() override;
    void Update() override;

  private:
    void Redraw();
    // The electrode tips in this object's units, or false before the picture is in hand.
    bool FindTips(engine::Vector2& left, engine::Vector2& right);
    // Lays the next free segment from a to b; false when none is left.
    bool Segment(engine::Vector2 a, engine::Vector2 b, float thickness, engine::Color colour);
    // A jagged line from a to b in `pieces` pieces, bowing `bow` of its length to the side.
    std::vector<engine::Vector2> Jagged(engine::Vector2 a, engine::Vector2 b, int pieces, float jag, float bow);
    float Random(float from, float to);

    std::vector<engine::Ref<engine::Image>> _segments;
    std::array<engine::Ref<engine::Image>, 2> _glows;
    std::size_t _used = 0;
    float _sinceRedraw = 0;
    bool _tipsRead = false;
    engine::Vector2 _tipPixels[2];  // in the picture in hand
    std::minstd_rand _random{0xa2c5};
};

}  // namespace content
