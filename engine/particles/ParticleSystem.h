#pragma once
// ParticleSystem: a component that emits and moves simple particles for hosts to draw. Its
// modules are plain settings, read at each emission:
//
//     ps->main().startColor = picked;          // particles emitted from now on take it
//     ps->emission().bursts = {{0.f, 12}};     // twelve at the start of each cycle
//     ps->Clear();
//     ps->Play();                              // Clear then Play starts over from the start
//
// Frame position: every live system is advanced after LateUpdate (frame step 9, after
// animation, before audio) by the frame's scaled time. Emission is spread over the frame: a
// particle due in the middle of a long frame is born there and has aged by the frame's end, so
// the same span of time emits the same particles whatever the frame length. Particles live in
// world space: they keep moving from where they were born when the object moves.
//
// Play, Stop and Clear act on the systems of the child objects too, as effects built from
// several systems expect.
//
// Space: a Local system's particles are points of its object's own units, drawn where the
// object is now, so they follow it. A World system's particles are screen pixels from where
// they were born (speeds, sizes and gravity taken in the object's units at that moment), so
// they fly on when the object moves; gravity pulls them down the screen and only they meet
// the bottom of the screen (the collision module). Drawn as pictures (the renderer module), a
// particle takes one of the system's sprites at random, turned by its rotation.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

enum class SimulationSpace { Local, World };

class ParticleSystem : public Component {
  public:
    // What every particle starts with, and how the system plays.
    struct MainModule {
        float duration = 5.f;  // seconds of one emission cycle; at least 0.05
        bool loop = true;      // cycles repeat; otherwise emission ends after one
        float startLifetime = 5.f;
        float startSpeed = 5.f;
        float startSize = 1.f;
        Color startColor = Color::white();
        float gravityModifier = 0.f;  // multiples of 9.81 units/s² pulling down
        int maxParticles = 1000;
        bool playOnAwake = true;  // plays from the start each time the system becomes live
        // Each particle adds a random share of these to the start values above.
        float startLifetimeRandom = 0.f;
        float startSpeedRandom = 0.f;
        float startSizeRandom = 0.f;
        // Turn at birth in degrees clock-wise, and spin in degrees a second; each varies by up to
        // its random value either way.
        float startRotation = 0.f;
        float startRotationRandom = 0.f;
        float angularVelocity = 0.f;
        float angularVelocityRandom = 0.f;
        SimulationSpace simulationSpace = SimulationSpace::Local;
    };
    // `count` particles at `time` seconds into each cycle.
    struct Burst {
        float time = 0.f;
        int count = 0;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.f;  // particles per second
        std::vector<Burst> bursts;
    };
    // Particles leave along the object's up direction (+y), spread in the x-y plane.
    struct ShapeModule {
        float angle = 25.f;      // half-angle of the spread, degrees
        float direction = 0.f;   // turn of the whole spread from +y towards +x, degrees
    };
    // Size at the end of a particle's life, as a multiple of its start size; linear in between.
    struct SizeOverLifetimeModule {
        float end = 1.f;
    };
    // Alpha rises from nothing over the first `in` seconds of a life and falls to nothing over
    // its last `out` seconds.
    struct FadeModule {
        float in = 0.f;
        float out = 0.f;
    };
    // World particles bounce off the bottom of the screen: `bounces` times, each keeping
    // `bounce` of the speed into the floor and losing `friction` of the speed along it; the
    // last bounce leaves the particle `fadeAfter` seconds to live (fading as the fade module
    // says), and it lies on the floor if it comes down again before then.
    struct CollisionModule {
        bool enabled = false;
        float bounce = 0.5f;
        float friction = 0.3f;
        int bounces = 1;
        float fadeAfter = 0.3f;
    };
    // Without sprites particles are soft dots; with sprites, pictures.
    struct RendererModule {
        std::vector<std::shared_ptr<Sprite>> sprites;
    };
    // One live particle, as hosts draw it.
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size = 1.f;
        float age = 0.f;  // seconds since birth
        float lifetime = 1.f;
        float rotation = 0.f;         // degrees clock-wise
        float angularVelocity = 0.f;  // degrees a second
        float startSize = 1.f;
        float startAlpha = 1.f;
        int sprite = 0;   // index into the renderer's sprites
        int bounces = 0;  // off the floor so far
    };

    MainModule& main() { return _main; }
    const MainModule& main() const { return _main; }
    EmissionModule& emission() { return _emission; }
    const EmissionModule& emission() const { return _emission; }
    ShapeModule& shape() { return _shape; }
    const ShapeModule& shape() const { return _shape; }
    SizeOverLifetimeModule& sizeOverLifetime() { return _sizeOverLifetime; }
    const SizeOverLifetimeModule& sizeOverLifetime() const { return _sizeOverLifetime; }
    FadeModule& fade() { return _fade; }
    const FadeModule& fade() const { return _fade; }
    CollisionModule& collision() { return _collision; }
    const CollisionModule& collision() const { return _collision; }
    RendererModule& renderer() { return _renderer; }
    const RendererModule& renderer() const { return _renderer; }
    // Seeds the directions of emitted particles; equal seeds give equal runs.
    void setRandomSeed(std::uint32_t seed) { _random.seed(seed); }

    // Starts emitting; a system already playing goes on as it is, except that one whose single
    // cycle is over starts another (its particles already out live on), so a one-shot effect
    // plays again at every call.
    void Play(bool withChildren = true);
    // Stops emitting and rewinds the cycle; particles already out live their lifetime.
    void Stop(bool withChildren = true);
    // Removes every particle and rewinds the cycle to its start.
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    // Adds a particle made by the caller as it is, in the system's space, while there is room:
    // for shapes that no emission makes, such as an arc laid dot by dot.
    void Emit(const Particle& particle);

    // From Play until Stop, or, without loop, until the cycle is over and its particles are gone.
    bool isPlaying() const { return _playing; }
    // Playing and still inside an emission cycle.
    bool isEmitting() const;
    // Playing or with particles still out.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(_time); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    // Advances the particles and the emission by `seconds` of scaled time; the engine calls it
    // once a frame.
    void Step(double seconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    double Duration() const;
    void Rewind();
    // Emits for the next `seconds` of the cycle, each particle aged to the end of the step.
    void EmitOver(double seconds);
    // Adds one particle that was born `age` seconds before the end of this step.
    void Spawn(double age);
    // Moves one particle by `dt` seconds; `pull` is gravity's change of speed over that time.
    void Move(Particle& particle, float dt, float pull) const;
    // Random in [0, range), drawn only for a range that is not 0.
    float Random(float range);
    // A World system takes its object's screen place for what it emits next.
    void Locate();
    template <class Action>
    void ForTree(bool withChildren, Action action);

    MainModule _main;
    EmissionModule _emission;
    ShapeModule _shape;
    SizeOverLifetimeModule _sizeOverLifetime;
    FadeModule _fade;
    CollisionModule _collision;
    RendererModule _renderer;
    // A World system's object at this step: its screen position and pixels per unit.
    Vector2 _origin;
    Vector2 _scale{1, 1};
    std::mt19937 _random{0x5eed};
    std::vector<Particle> _particles;
    bool _playing = false;
    double _time = 0;      // seconds into the cycle
    double _rateDebt = 0;  // particles owed by the rate, carried between frames
};

}  // namespace engine
