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
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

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
        float angle = 25.f;  // half-angle of the spread, degrees
    };
    // One live particle, as hosts draw it.
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size = 1.f;
        float age = 0.f;  // seconds since birth
        float lifetime = 1.f;
    };

    MainModule& main() { return _main; }
    const MainModule& main() const { return _main; }
    EmissionModule& emission() { return _emission; }
    const EmissionModule& emission() const { return _emission; }
    ShapeModule& shape() { return _shape; }
    const ShapeModule& shape() const { return _shape; }
    // Seeds the directions of emitted particles; equal seeds give equal runs.
    void setRandomSeed(std::uint32_t seed) { _random.seed(seed); }

    // Starts emitting; a system already playing goes on as it is.
    void Play(bool withChildren = true);
    // Stops emitting and rewinds the cycle; particles already out live their lifetime.
    void Stop(bool withChildren = true);
    // Removes every particle and rewinds the cycle to its start.
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);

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
    template <class Action>
    void ForTree(bool withChildren, Action action);

    MainModule _main;
    EmissionModule _emission;
    ShapeModule _shape;
    std::mt19937 _random{0x5eed};
    std::vector<Particle> _particles;
    bool _playing = false;
    double _time = 0;      // seconds into the cycle
    double _rateDebt = 0;  // particles owed by the rate, carried between frames
};

}  // namespace engine
