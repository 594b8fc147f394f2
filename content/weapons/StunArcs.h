#pragma once
// StunArcs: the electric arcs of a stun gun held down. While its object is active (the spark's,
// switched on with the trigger) a jagged bright line with a glow jumps between the two
// electrodes, bowing up with a few branches, and is laid anew every other frame at 60 Hz; both
// electrodes glow. Everything takes the spark's colour, the one picked on the colour wheel. The
// arc is a particle system of its own whose dots are laid along the line, as added light: a
// small bright dot every few units and a wide faint one under every other.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace content {

class StunArcs : public engine::Component {
  public:
    // The stun gun whose electrodes the arc joins ("stun_1").
    std::string gunId;
    // The spark, whose start colour the arc takes.
    engine::Ref<engine::ParticleSystem> spark;
    // The arc's dots.
    engine::Ref<engine::ParticleSystem> dots;
    // Seconds between two layings of the arc.
    float redrawEvery = 1.f / 30.f;

    // Adds the arc under the spark's object.
    static void AddTo(engine::GameObject& sparkObject, engine::ParticleSystem& spark, const std::string& gunId);

    // The electrode tips on the screen, in pixels; false before the picture is in hand.
    bool ElectrodesOnScreen(engine::Vector2& left, engine::Vector2& right);

    void OnEnable() override;
    void Update() override;

  private:
    void Redraw();
    // The electrode tips in the dots' units, or false before the picture is in hand.
    bool FindTips(engine::Vector2& left, engine::Vector2& right);
    // Dots along the line from a to b.
    void Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color colour);
    void Dot(engine::Vector2 at, float size, engine::Color colour);
    // A jagged line from a to b in `pieces` pieces, bowing `bow` of its length to the side.
    std::vector<engine::Vector2> Jagged(engine::Vector2 a, engine::Vector2 b, int pieces, float jag, float bow);
    float Random(float from, float to);

    float _sinceRedraw = 0;
    bool _tipsRead = false;
    engine::Vector2 _tipPixels[2];  // in the picture in hand
    std::minstd_rand _random{0xa2c5};
};

}  // namespace content
