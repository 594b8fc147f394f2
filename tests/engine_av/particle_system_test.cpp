// Particle systems: playing, bursts and rates over time whatever the frame length, start
// colour for new particles, stop, clear, and activation.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

class ParticleSystemTest : public gunsim::test::EngineTest {
  public:
    // A system that emits `rate` per second, lives 1 s and does not start by itself.
    ParticleSystem* MakeSystem(float rate, std::vector<ParticleSystem::Burst> bursts = {}) {
        // Create puts the object in the live scene, so the component starts with its default
        // settings before any of those below are made.
        auto* system = GameObject::Create("effect")->AddComponent<ParticleSystem>();
        system->Stop();  // it started when it was added to the live scene
        system->main().playOnAwake = false;
        system->main().startLifetime = 1.f;
        system->main().startSpeed = 2.f;
        system->emission().rateOverTime = rate;
        system->emission().bursts = std::move(bursts);
        return system;
    }
};

TEST_F(ParticleSystemTest, AOneOffBurstLivesItsLifetimeAndThenTheSystemStops) {
    // A burst is a time and a count: 12 particles at 0 s, with no steady rate beside it.
    auto* muzzle = MakeSystem(0, {{0.f, 12}});
    muzzle->main().loop = false;
    muzzle->main().duration = 0.2f;
    Frames(3);
    EXPECT_EQ(muzzle->particleCount(), 0);  // nothing before Play

    muzzle->Play();
    Frames(1);
    EXPECT_EQ(muzzle->particleCount(), 12);
    EXPECT_TRUE(muzzle->isPlaying());
    RunFor(0.9);
    // 1/60 + 0.9 s is still short of the 1 s lifetime, though well past the 0.2 s duration. The
    // next 0.2 s take the age to about 1.12 s and all are gone.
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
    auto* smooth = MakeSystem(16, {{0.5f, 3}});
    auto* jerky = MakeSystem(16, {{0.5f, 3}});
    // Longer than the 1 s measured, so neither system loops and each burst at 0.5 s fires once.
    smooth->main().duration = jerky->main().duration = 2.f;
    smooth->Play();
    // 64 frames a second because 1/64 is exact in binary: the steps add up to exactly 1 s, with no
    // rounding that could shift a particle across the end.
    Frames(64, 64.0);  // 1 s
    // auto makes this a copy, which is needed because the long step below moves the smooth system
    // on as well.
    auto smoothParticles = smooth->particles();
    jerky->Play();
    engine().Step(1.0);
    auto jerkyParticles = jerky->particles();

    // 16 a second for 1 s, plus the burst of 3.
    ASSERT_EQ(smoothParticles.size(), 16u + 3u);
    ASSERT_EQ(jerkyParticles.size(), smoothParticles.size());
    // Sorting by age pairs the particles up whatever order each system keeps them in.
    auto byAge = [](const auto& a, const auto& b) { return a.age < b.age; };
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
    // Far longer than the test, so no particle dies before the colours are counted.
    spark->main().startLifetime = 10.f;
    spark->main().startColor = Color::red();
    spark->Play();
    RunFor(0.5);
    spark->main().startColor = Color::yellow();
    RunFor(0.5);
    int red = 0, yellow = 0;
    // The conditional picks the counter to raise; a colour other than red is counted as yellow.
    for (const auto& p : spark->particles())
        (p.color == Color::red() ? red : yellow) += 1;
    // 10 a second over half a second gives 5 of each colour. The first 5 stay red, so the colour
    // is fixed at birth.
    EXPECT_EQ(red, 5);
    EXPECT_EQ(yellow, 5);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButNotTheParticlesAndClearRemovesThem) {
    auto* spark = MakeSystem(60);
    spark->main().maxParticles = 30;
    spark->Play();
    RunFor(2.0);
    // At 60 a second and a 1 s lifetime about 60 would be alive without the limit.
    EXPECT_EQ(spark->particleCount(), 30);  // capped

    spark->Stop();
    EXPECT_FALSE(spark->isPlaying());
    // Half a second after the stop the youngest particles are only halfway through their lifetime,
    // so the system is alive without playing. A further second outlasts them all.
    Frames(30);
    EXPECT_GT(spark->particleCount(), 0);
    EXPECT_TRUE(spark->IsAlive());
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
    // Switched off for the child only, so that the check below can tell activation from an
    // explicit Play.
    glow->main().playOnAwake = false;
    glow->emission().rateOverTime = 0;
    glow->emission().bursts = {{0.f, 2}};

    // Turning the object off and on again applies the playOnAwake values set above, since both
    // systems were added to a live object before those were changed.
    spark->gameObject()->SetActive(false);
    EXPECT_FALSE(spark->isPlaying());
    spark->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(spark->particleCount(), 5);
    // Activation reaches the child too, but its own setting keeps it from starting.
    EXPECT_EQ(glow->particleCount(), 0);

    spark->Play();  // with its children
    Frames(1);
    EXPECT_EQ(glow->particleCount(), 2);
    spark->gameObject()->SetActive(false);
    EXPECT_EQ(spark->particleCount() + glow->particleCount(), 0);
    RunFor(1.0);
    // A second of frames while inactive must not emit anything new.
    EXPECT_EQ(spark->particleCount(), 0);
}

}  // namespace
