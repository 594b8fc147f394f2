/*
 * Simulates particles in steps driven by ParticleStepper, which holds a system from OnEnable to
 * OnDisable. Step first moves and expires the existing particles, then EmitOver walks the emission
 * cycle and calls Spawn for each new one with its age at the step's end. _time is the position in
 * the cycle and _rateDebt the fraction of a particle still owed; Rewind clears both together.
 * Play, Stop and Clear only change this state, and emission follows at the next Step.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/SteppedComponents.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Particles run after animation, whose events start effects, and before audio.
using ParticleStepper = SteppedComponents<ParticleSystem, 200>;

constexpr double kGravity = 9.81;
// Shorter cycles would emit bursts faster than any frame rate can show.
constexpr double kMinDuration = 0.05;

}  // namespace

template <class Action>
void ParticleSystem::ForTree(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (auto* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        action(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& system) { system._playing = true; });
}

void ParticleSystem::Stop(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& system) {
        system._playing = false;
        system.Rewind();
    });
}

// Leaves _playing alone, so a playing system starts its cycle again at the next Step.
void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& system) {
        system._particles.clear();
        system.Rewind();
    });
}

// Age 0 places the particles at the object now; the particle limit still applies.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn(0);
}

bool ParticleSystem::isEmitting() const {
    return _playing && _emission.enabled && (_main.loop || _time < Duration());
}

void ParticleSystem::Step(double seconds) {
    const auto dt = static_cast<float>(seconds);
    const auto pull = static_cast<float>(kGravity * _main.gravityModifier * seconds);
    for (auto& particle : _particles) {
        particle.age += dt;
        particle.velocity.y -= pull;
        particle.position = particle.position + particle.velocity * dt;
    }
    // Expired particles go before emission, which frees their places under maxParticles.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;
    // Must come after the movement above: Spawn already ages new particles to the end of the step,
    // so moving them here would advance them twice.
    EmitOver(seconds);
    // A system without loop keeps playing after its last emission until its particles have
    // expired.
    if (!_main.loop && _time >= Duration() && _particles.empty()) {
        _playing = false;
        Rewind();
    }
}

void ParticleSystem::OnEnable() {
    ParticleStepper::Current().Add(this);
    if (!_main.playOnAwake) return;
    _particles.clear();
    Rewind();
    _playing = true;
}

void ParticleSystem::OnDisable() {
    ParticleStepper::Current().Remove(this);
    _particles.clear();
    _playing = false;
    Rewind();
}

double ParticleSystem::Duration() const {
    return std::max(kMinDuration, static_cast<double>(_main.duration));
}

// Dropping the debt too makes a restarted cycle emit at the same moments as a first one.
void ParticleSystem::Rewind() {
    _time = 0;
    _rateDebt = 0;
}

void ParticleSystem::EmitOver(double seconds) {
    const double duration = Duration();
    const double rate = std::max(0.f, _emission.rateOverTime);
    double remaining = seconds;  // of this step, from the current segment's start to the step's end
    while (remaining > 0) {
        // Without loop, _time stays at the duration, so later steps emit nothing.
        if (!_main.loop && _time >= duration) return;
        // Segments end at the cycle's end exactly, so bursts at the start of the next cycle fire.
        const double toEnd = duration - _time;
        // With duration 1, _time 0.9 and a step of 0.3, the first segment runs from 0.9 to 1 and
        // the second from 0 to 0.2. A burst at 0 then fires with age 0.2.
        const bool reachesEnd = remaining >= toEnd;
        const double start = _time;
        const double end = reachesEnd ? duration : _time + remaining;
        if (_emission.enabled) {
            for (const auto& burst : _emission.bursts) {
                // The end is excluded, so a burst on the border of two segments fires once, and
                // one set at the full duration never fires.
                if (burst.time < start || burst.time >= end) continue;
                for (int i = 0; i < burst.count; ++i)
                    Spawn(remaining - (burst.time - start));
            }
            const double owed = _rateDebt;
            _rateDebt += rate * (end - start);
            // Each whole number the debt passes is one particle. At rate 10, a step of 0.25 with
            // 0.5 owed raises the debt to 3, giving ages 0.2, 0.1 and 0. At rate 0 the loop never
            // runs, so nothing is divided by zero.
            for (double n = std::floor(owed) + 1; n <= _rateDebt; ++n)
                Spawn(remaining - (n - owed) / rate);
            _rateDebt -= std::floor(_rateDebt);
        }
        remaining = reachesEnd ? remaining - toEnd : 0;
        _time = (reachesEnd && _main.loop) ? 0 : end;
    }
}

void ParticleSystem::Spawn(double age) {
    // Also skips a particle that would have expired before the step's end. The caller's debt is
    // spent all the same, so skipped particles are not made up later.
    if (static_cast<int>(_particles.size()) >= _main.maxParticles || age >= _main.startLifetime) return;
    std::uniform_real_distribution<float> spread(-_shape.angle, _shape.angle);
    const float radians = spread(_random) * std::numbers::pi_v<float> / 180.f;
    Particle particle;
    particle.velocity = Vector3{std::sin(radians), std::cos(radians), 0} * _main.startSpeed;
    // Uses the object's position at the time of the call for every particle, however early in the
    // step it was born.
    particle.position = transform()->position() + particle.velocity * static_cast<float>(age);
    particle.velocity.y -= static_cast<float>(kGravity * _main.gravityModifier * age);
    particle.color = _main.startColor;
    particle.size = _main.startSize;
    particle.age = static_cast<float>(age);
    particle.lifetime = _main.startLifetime;
    _particles.push_back(particle);
}

}  // namespace engine
