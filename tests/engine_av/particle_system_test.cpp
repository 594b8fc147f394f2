// Particle systems: playing, bursts and rates over time whatever the frame length, start
// colour for new particles, stop, clear, and activation; particles in screen space that stay
// where they were born, fall, bounce off the screen's bottom and fade.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Screen.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

// The fixture adds one helper to the harness; each test changes the returned system's settings as
// it needs. The pointer is a plain one, so no test deletes it.
class ParticleSystemTest : public gunsim::test::EngineTest {
  public:
    // A system that emits `rate` per second, lives 1 s and does not start by itself.
    ParticleSystem* MakeSystem(float rate, std::vector<ParticleSystem::Burst> bursts = {}) {
        auto* system = GameObject::Create("effect")->AddComponent<ParticleSystem>();
        system->Stop();  // it started when it was added to the live scene
        // Off, so that a later activation does not start the system; the activation test turns it
        // on again.
        system->main().playOnAwake = false;
        system->main().startLifetime = 1.f;
        system->main().startSpeed = 2.f;
        // With a rate of 0, particles come from bursts or Emit alone.
        system->emission().rateOverTime = rate;
        system->emission().bursts = std::move(bursts);
        return system;
    }
};

TEST_F(ParticleSystemTest, AOneOffBurstLivesItsLifetimeAndThenTheSystemStops) {
    // A burst is a time and a count: 12 particles at 0 s into the cycle.
    auto* muzzle = MakeSystem(0, {{0.f, 12}});
    muzzle->main().loop = false;
    muzzle->main().duration = 0.2f;
    Frames(3);
    EXPECT_EQ(muzzle->particleCount(), 0);  // nothing before Play

    muzzle->Play();
    Frames(1);
    EXPECT_EQ(muzzle->particleCount(), 12);
    EXPECT_TRUE(muzzle->isPlaying());
    // At about 0.92 s the 0.2 s cycle is long over but the particles have not reached 1 s. A
    // system that looped by mistake would show more than 12; 0.2 s later all have outlived their
    // lifetime.
    RunFor(0.9);
    EXPECT_EQ(muzzle->particleCount(), 12);
    RunFor(0.2);
    EXPECT_EQ(muzzle->particleCount(), 0);
    EXPECT_FALSE(muzzle->isPlaying());

    muzzle->Clear();
    muzzle->Play();  // a shot later: from the start again
    Frames(1);
    EXPECT_EQ(muzzle->particleCount(), 12);
}

TEST_F(ParticleSystemTest, EmissionOverASpanIsTheSameInOneLongFrameAsInManyShortOnes) {
    // In 1 s this gives 16 particles by rate and 3 by the burst at 0.5 s. The 2 s duration keeps
    // the whole span inside one cycle.
    auto* smooth = MakeSystem(16, {{0.5f, 3}});
    auto* jerky = MakeSystem(16, {{0.5f, 3}});
    smooth->main().duration = jerky->main().duration = 2.f;
    smooth->Play();
    // Frames of 1/64 s and births 1/16 s apart are exact in binary, so rounding cannot push the
    // last particle past the end.
    Frames(64, 64.0);  // 1 s
    // Taken before the long step, because that step advances the whole engine and would age these
    // particles by another second.
    auto smoothParticles = smooth->particles();
    jerky->Play();
    engine().Step(1.0);
    auto jerkyParticles = jerky->particles();

    ASSERT_EQ(smoothParticles.size(), 16u + 3u);
    ASSERT_EQ(jerkyParticles.size(), smoothParticles.size());
    auto byAge = [](const auto& a, const auto& b) { return a.age < b.age; };
    // Sorting by age makes the comparison independent of storage order. Ties, such as the burst at
    // 0.5 s, do no harm, as equal ages are interchangeable here.
    std::sort(smoothParticles.begin(), smoothParticles.end(), byAge);
    std::sort(jerkyParticles.begin(), jerkyParticles.end(), byAge);
    for (size_t i = 0; i < jerkyParticles.size(); ++i) {
        EXPECT_NEAR(jerkyParticles[i].age, smoothParticles[i].age, 1e-5) << i;
        // Born inside the long frame, each has moved by its age at the start speed.
        EXPECT_NEAR(jerkyParticles[i].position.magnitude(), jerkyParticles[i].age * 2.f, 1e-4) << i;
    }
}

TEST_F(ParticleSystemTest, StartColourAppliesToParticlesEmittedFromThenOn) {
    auto* spark = MakeSystem(10);
    // Longer than the test runs, so no particle dies before the count.
    spark->main().startLifetime = 10.f;
    spark->main().startColor = Color::red();
    spark->Play();
    RunFor(0.5);
    spark->main().startColor = Color::yellow();
    RunFor(0.5);
    int red = 0, yellow = 0;
    for (const auto& p : spark->particles())
        (p.color == Color::red() ? red : yellow) += 1;
    // 10 per second for 0.5 s gives 5 particles before the colour change and 5 after it.
    EXPECT_EQ(red, 5);
    EXPECT_EQ(yellow, 5);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButNotTheParticlesAndClearRemovesThem) {
    // Without the cap, 60 per second living 1 s would settle near 60 particles, so the limit of 30
    // really takes effect.
    auto* spark = MakeSystem(60);
    spark->main().maxParticles = 30;
    spark->Play();
    RunFor(2.0);
    EXPECT_EQ(spark->particleCount(), 30);  // capped

    spark->Stop();
    EXPECT_FALSE(spark->isPlaying());
    Frames(30);
    EXPECT_GT(spark->particleCount(), 0);
    EXPECT_TRUE(spark->IsAlive());
    // No particle can be younger than the stop, so one more full lifetime must empty the system.
    RunFor(1.0);
    EXPECT_EQ(spark->particleCount(), 0);

    spark->Play();
    RunFor(0.25);
    spark->Clear();
    EXPECT_EQ(spark->particleCount(), 0);
    EXPECT_TRUE(spark->isPlaying());  // clearing does not stop emission
}

TEST_F(ParticleSystemTest, ActivationPlaysOnAwakeAndDeactivationClears) {
    auto* spark = MakeSystem(0, {{0.f, 5}});
    spark->main().playOnAwake = true;
    auto* glow =
        spark->gameObject()->AddChild(GameObject::CreateDetached("glow"))->AddComponent<ParticleSystem>();
    glow->main().playOnAwake = false;
    glow->emission().rateOverTime = 0;
    glow->emission().bursts = {{0.f, 2}};

    // Deactivating the parent takes the child with it, so both start the next step empty.
    spark->gameObject()->SetActive(false);
    EXPECT_FALSE(spark->isPlaying());
    spark->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(spark->particleCount(), 5);
    // Activation starts the systems that have playOnAwake, one by one. It does not spread to
    // children as Play does below.
    EXPECT_EQ(glow->particleCount(), 0);

    spark->Play();  // with its children
    Frames(1);
    EXPECT_EQ(glow->particleCount(), 2);
    spark->gameObject()->SetActive(false);
    // Read without a frame in between: the clearing happens within SetActive itself.
    EXPECT_EQ(spark->particleCount() + glow->particleCount(), 0);
    RunFor(1.0);
    EXPECT_EQ(spark->particleCount(), 0);
}

TEST_F(ParticleSystemTest, AOneOffEffectPlaysAgainOnEveryCallWhileItsParticlesStillLive) {
    auto* casing = MakeSystem(0, {{0.f, 1}});
    casing->main().loop = false;
    // The cycle lasts 3 frames of 1/60 s, so after 7 frames it is over while the particle has most
    // of its 1 s left.
    casing->main().duration = 0.05f;
    casing->Play();
    Frames(1);
    Frames(6);  // the cycle is over; the particle lives on
    ASSERT_EQ(casing->particleCount(), 1);
    casing->Play();
    Frames(1);
    EXPECT_EQ(casing->particleCount(), 2) << "a shot while the last casing still flies throws another";
}

TEST_F(ParticleSystemTest, WorldParticlesStayWhereTheyWereBornFallDownTheScreenAndLocalOnesDoNot) {
    auto* world = MakeSystem(0);
    world->main().simulationSpace = SimulationSpace::World;
    world->main().startSpeed = 0;
    // Ten times 9.81 gives a fall of 98.1 units per second squared.
    world->main().gravityModifier = 10;
    world->transform()->localPosition = {100, 200, 0};
    auto* local = MakeSystem(0);
    local->main().startSpeed = 0;
    world->Emit(1);
    local->Emit(1);
    // Emit creates the particle at once, so it can be read before any frame has run.
    EXPECT_EQ(world->particles()[0].position, (Vector3{100, 200, 0})) << "born at the emitter's screen point";

    world->transform()->localPosition = {300, 200, 0};
    RunFor(0.5);
    const Vector3 fell = world->particles()[0].position;
    EXPECT_FLOAT_EQ(fell.x, 100) << "the emitter moved, its particle did not";
    // Half of 98.1 times 0.5 squared is about 12.3, so y ends near 212.3. Moving in steps of 1/60
    // s may differ from the formula by about 0.4, which the tolerance of 1 covers.
    EXPECT_NEAR(fell.y, 200 + 0.5 * 98.1 * 0.25, 1.0) << "gravity pulls down the screen";
    EXPECT_EQ(local->particles()[0].position, (Vector3{})) << "a local particle keeps to its emitter";
}

TEST_F(ParticleSystemTest, AFallingParticleBouncesOnceOffTheScreensBottomAndFadesOut) {
    Screen::SetResolution(540, 960);
    auto* casing = MakeSystem(0);
    casing->main().simulationSpace = SimulationSpace::World;
    casing->main().startSpeed = 0;
    casing->main().startSize = 8;
    // Far longer than the test, so the particle can disappear only through the fade after its
    // bounce.
    casing->main().startLifetime = 10;
    // At 981 units per second squared, the 260 units from 700 to the bottom at 960 take about 0.73
    // s, well within the 120 frames of the loop.
    casing->main().gravityModifier = 100;
    casing->collision().enabled = true;
    casing->collision().bounce = 0.5f;
    casing->fade().out = 0.3f;
    casing->collision().fadeAfter = 0.3f;
    casing->transform()->localPosition = {270, 700, 0};
    casing->Emit(1);

    double bouncedAt = -1, gone = -1;
    float lowest = 0, highestAfter = 960, midFade = -1;
    for (int frame = 1; frame <= 120 && gone < 0; ++frame) {
        Frames(1);
        const double now = frame / 60.0;
        if (casing->particleCount() == 0) {
            gone = now;
            break;
        }
        const auto& p = casing->particles()[0];
        // Screen y grows downwards, so the lowest point is the largest y and an upward velocity is
        // negative.
        lowest = std::max(lowest, p.position.y);
        if (bouncedAt < 0 && p.velocity.y < 0) bouncedAt = now;
        if (bouncedAt >= 0) highestAfter = std::min(highestAfter, p.position.y);
        // Samples the alpha around half of the 0.3 s fade. The starting value of -1 makes the
        // check below fail if no frame fell into this window.
        if (bouncedAt >= 0 && now - bouncedAt > 0.12 && now - bouncedAt < 0.18) midFade = p.color.a;
    }
    ASSERT_GT(bouncedAt, 0) << "it never bounced";
    EXPECT_LE(lowest, 960.f) << "it went through the floor";
    EXPECT_LT(highestAfter, 950.f) << "it rose again after the bounce";
    EXPECT_GT(midFade, 0.2f);
    EXPECT_LT(midFade, 0.8f) << "it fades after its bounce";
    ASSERT_GT(gone, 0);
    EXPECT_NEAR(gone - bouncedAt, 0.3, 0.04) << "and is gone once faded";
}

}  // namespace
