/*
 * Simulates particle effects: moves the live particles, removes the expired ones and emits new
 * ones at a steady rate and in timed bursts. Enabling a system adds it to the shared stepper;
 * disabling removes it and drops its particles. Step refreshes the placement, ages what exists and
 * then has EmitOver spawn what fell due within the step, each particle already aged to the step's
 * end. _time is the position in the cycle and _rateDebt the fraction of a particle still owed;
 * Rewind zeroes both. In World space y grows down the screen, otherwise gravity pulls towards
 * negative y.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/SteppedComponents.h"
#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"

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
    ForTree(withChildren, [](ParticleSystem& system) {
        // A one-shot system stays playing until its last particle dies. Playing it again in that
        // tail starts a new cycle, while a call in mid-cycle changes nothing.
        if (system._playing && !system._main.loop && system._time >= system.Duration()) system.Rewind();
        system._playing = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& system) {
        // Only emission ends here: live particles stay, and Step goes on moving them until they
        // expire.
        system._playing = false;
        system.Rewind();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& system) {
        // _playing is left as it is, so a playing system starts its cycle again with no particles.
        system._particles.clear();
        system.Rewind();
    });
}

void ParticleSystem::Emit(int count) {
    // Spawn reads the placement, which may have changed since the last step.
    Locate();
    for (int i = 0; i < count; ++i)
        Spawn(0);
}

void ParticleSystem::Emit(const Particle& particle) {
    if (static_cast<int>(_particles.size()) >= _main.maxParticles) return;
    _particles.push_back(particle);
    // It keeps the size and the alpha it came with, as the modules change them.
    _particles.back().startSize = particle.size;
    _particles.back().startAlpha = particle.color.a;
}

bool ParticleSystem::isEmitting() const {
    return _playing && _emission.enabled && (_main.loop || _time < Duration());
}

void ParticleSystem::Step(double seconds) {
    const auto dt = static_cast<float>(seconds);
    // Comes first because both Move and Spawn use the scale it stores.
    Locate();
    const auto pull = static_cast<float>(kGravity * _main.gravityModifier * seconds);
    for (auto& particle : _particles)
        Move(particle, dt, pull);
    // Expired particles go before emission, so their places under maxParticles are free for this
    // step's new ones.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;
    EmitOver(seconds);
    // A one-shot system ends only once its cycle is over and its last particle is gone; rewinding
    // leaves it ready for the next Play.
    if (!_main.loop && _time >= Duration() && _particles.empty()) {
        _playing = false;
        Rewind();
    }
}

void ParticleSystem::Move(Particle& particle, float dt, float pull) const {
    particle.age += dt;
    if (_main.simulationSpace == SimulationSpace::World) {
        particle.velocity.y += pull * _scale.y;  // down the screen
    } else {
        particle.velocity.y -= pull;
    }
    // Uses the velocity that gravity has just changed, so the order of these steps affects the
    // path.
    particle.position = particle.position + particle.velocity * dt;
    particle.rotation += particle.angularVelocity * dt;
    if (_collision.enabled && _main.simulationSpace == SimulationSpace::World) {
        const auto floor = static_cast<float>(Screen::height()) - particle.size / 4;
        // Only a falling particle lands; one already moving up after a bounce is left alone.
        if (particle.position.y >= floor && particle.velocity.y > 0) {
            particle.position.y = floor;
            // With bounces at 2, the first two landings reflect and slow the particle, the second
            // also caps its remaining life at fadeAfter, and the third stops it. With bounces at 0
            // the first landing stops it.
            if (particle.bounces < _collision.bounces) {
                particle.velocity.y *= -_collision.bounce;
                particle.velocity.x *= 1 - _collision.friction;
                particle.angularVelocity *= 1 - _collision.friction;
                if (++particle.bounces == _collision.bounces)
                    particle.lifetime = std::min(particle.lifetime, particle.age + _collision.fadeAfter);
            } else {
                particle.velocity = {};
                particle.angularVelocity = 0;
            }
        }
    }
    const float life = particle.lifetime > 0 ? std::clamp(particle.age / particle.lifetime, 0.f, 1.f) : 1.f;
    // Computed from the start size each time, so steps do not compound. With an end factor of 0.5,
    // a particle halfway through its life has 0.75 of its start size.
    particle.size = particle.startSize * (1 + (_sizeOverLifetime.end - 1) * life);
    float alpha = particle.startAlpha;
    if (_fade.in > 0) alpha *= std::clamp(particle.age / _fade.in, 0.f, 1.f);
    // Measured back from the lifetime, so a lifetime shortened by the last bounce brings the fade
    // forward too.
    if (_fade.out > 0) alpha *= std::clamp((particle.lifetime - particle.age) / _fade.out, 0.f, 1.f);
    particle.color.a = alpha;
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

// The lower bound also keeps EmitOver's loop finite, since each full cycle uses up at least this
// much of the step.
double ParticleSystem::Duration() const {
    return std::max(kMinDuration, static_cast<double>(_main.duration));
}

void ParticleSystem::Rewind() {
    _time = 0;
    _rateDebt = 0;
}

// Walks the step in segments that end at a cycle's end or at the step's end. With a looping
// duration of 1, _time at 0.9 and a step of 0.3, it covers 0.9 to 1, then 0 to 0.2.
void ParticleSystem::EmitOver(double seconds) {
    const double duration = Duration();
    const double rate = std::max(0.f, _emission.rateOverTime);
    double remaining = seconds;  // of this step, from the current segment's start to the step's end
    while (remaining > 0) {
        if (!_main.loop && _time >= duration) return;
        // Segments end at the cycle's end exactly, so bursts at the start of the next cycle fire.
        const double toEnd = duration - _time;
        const bool reachesEnd = remaining >= toEnd;
        const double start = _time;
        const double end = reachesEnd ? duration : _time + remaining;
        if (_emission.enabled) {
            for (const auto& burst : _emission.bursts) {
                // The start is included and the end is not, so a burst on the border between two
                // steps fires once.
                if (burst.time < start || burst.time >= end) continue;
                for (int i = 0; i < burst.count; ++i)
                    Spawn(remaining - (burst.time - start));
            }
            // At a rate of 10 with 0.4 owed, a segment of 0.1 s brings the debt to 1.4. One
            // particle falls due 0.06 s in, so it is 0.04 s old if the step ends there, and 0.4 is
            // carried over. At rate 0 the loop body, which divides by the rate, is not reached.
            const double owed = _rateDebt;
            _rateDebt += rate * (end - start);
            for (double n = std::floor(owed) + 1; n <= _rateDebt; ++n)
                Spawn(remaining - (n - owed) / rate);
            _rateDebt -= std::floor(_rateDebt);
        }
        remaining = reachesEnd ? remaining - toEnd : 0;
        _time = (reachesEnd && _main.loop) ? 0 : end;
    }
}

void ParticleSystem::Locate() {
    // Other spaces use the transform's position in Spawn and need no layout placement.
    if (_main.simulationSpace != SimulationSpace::World) return;
    const UIPlacement placement = Layout::Place(*transform());
    _origin = placement.origin;
    _scale = placement.scale;
}

float ParticleSystem::Random(float range) {
    // No draw for a value that does not vary, so that systems without variation emit as before.
    if (range == 0) return 0;
    return std::uniform_real_distribution<float>(0.f, range)(_random);
}

// `age` is how long before the step's end the particle was due; it starts as if it had moved since
// then, which spreads a long step's particles along their path.
void ParticleSystem::Spawn(double age) {
    const float lifetime = _main.startLifetime + Random(_main.startLifetimeRandom);
    // A particle that would have expired before the step's end is not created.
    if (static_cast<int>(_particles.size()) >= _main.maxParticles || age >= lifetime) return;
    std::uniform_real_distribution<float> spread(-_shape.angle, _shape.angle);
    // Degrees turn from +y towards +x: 0 gives (0, 1) and 90 gives (1, 0).
    const float radians = (_shape.direction + spread(_random)) * std::numbers::pi_v<float> / 180.f;
    const float speed = _main.startSpeed + Random(_main.startSpeedRandom);
    Particle particle;
    particle.velocity = Vector3{std::sin(radians), std::cos(radians), 0} * speed;
    particle.startSize = _main.startSize + Random(_main.startSizeRandom);
    const auto pull = static_cast<float>(kGravity * _main.gravityModifier * age);
    if (_main.simulationSpace == SimulationSpace::World) {
        // Speed and size are scaled once at birth, so a later change of scale leaves them alone
        // and affects only the pull in Move.
        particle.velocity = {particle.velocity.x * _scale.x, particle.velocity.y * _scale.y, 0};
        particle.position = Vector3{_origin.x, _origin.y, 0} + particle.velocity * static_cast<float>(age);
        particle.velocity.y += pull * _scale.y;
        particle.startSize *= _scale.x;
    } else {
        particle.position = transform()->position() + particle.velocity * static_cast<float>(age);
        particle.velocity.y -= pull;
    }
    particle.size = particle.startSize;
    particle.color = _main.startColor;
    particle.startAlpha = _main.startColor.a;
    // Doubling the range and subtracting it once centres the variation: 10 with a random part of 5
    // gives 5 to 15.
    particle.rotation = _main.startRotation + Random(2 * _main.startRotationRandom) - _main.startRotationRandom;
    particle.angularVelocity =
        _main.angularVelocity + Random(2 * _main.angularVelocityRandom) - _main.angularVelocityRandom;
    particle.rotation += particle.angularVelocity * static_cast<float>(age);
    const auto sprites = static_cast<int>(_renderer.sprites.size());
    // Both bounds are inclusive, hence the minus one. With no sprites the upper bound would be -1,
    // below the lower one, which the distribution does not allow.
    if (sprites > 1) particle.sprite = std::uniform_int_distribution<int>(0, sprites - 1)(_random);
    particle.age = static_cast<float>(age);
    particle.lifetime = lifetime;
    _particles.push_back(particle);
}

}  // namespace engine
