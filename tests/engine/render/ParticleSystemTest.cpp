/*
 * Runs particle systems on the engine's game clock and checks how many particles they hold, when
 * they stop, and how particles look and move. Tests start from Make, which gives a system that
 * emits nothing until a rate, a burst or Emit is asked for. Most let frames or game seconds pass,
 * while the colour test steps one system with Simulate to reach exact ages. Child systems,
 * activation and a paused clock are covered as well.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Particles : public fleet::testing::EngineTest {
protected:
    // The long lifetime keeps particles from dying during a test, and the zero rate keeps the
    // count down to what the test itself asks for.
    ParticleSystem* Make(const std::string& name = "PS", Transform* parent = nullptr) {
        auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps->startLifetime = 100.0f;
        ps->rateOverTime = 0.0f;
        return ps;
    }
};

// The expected count follows from the set-up: a burst of 5 in a looping one-second cycle fires at
// 0, 1 and 2 seconds, giving 15 after 2.5. At 10 a second with a life of 0.5 seconds, only about 5
// particles are alive at once.
struct EmissionCase {
    const char* name;
    std::function<void(ParticleSystem&)> setup;
    double seconds;
    int expected;
};

TEST_F(Particles, EmissionFollowsRateAndBursts) {
    const EmissionCase cases[] = {
        {"rate over one second", [](ParticleSystem& p) { p.rateOverTime = 20; }, 1.0, 20},
        {"rate over half a second", [](ParticleSystem& p) { p.rateOverTime = 20; }, 0.5, 10},
        {"a burst not yet due", [](ParticleSystem& p) { p.bursts = {{}}; p.bursts[0].time = 0.5f; p.bursts[0].count = 15; },
         0.4, 0},
        {"a burst once due", [](ParticleSystem& p) { p.bursts = {{}}; p.bursts[0].time = 0.5f; p.bursts[0].count = 15; },
         0.6, 15},
        {"a looping burst repeats each cycle",
         [](ParticleSystem& p) { p.duration = 1; p.bursts = {{}}; p.bursts[0].count = 5; }, 2.5, 15},
        {"a single cycle stops emitting",
         [](ParticleSystem& p) { p.looping = false; p.duration = 1; p.rateOverTime = 10; }, 3.0, 10},
        {"rate and burst together",
         [](ParticleSystem& p) { p.rateOverTime = 10; p.bursts = {{}}; p.bursts[0].count = 7; }, 1.0, 17},
        {"capped by maxParticles", [](ParticleSystem& p) { p.rateOverTime = 100; p.maxParticles = 30; }, 1.0, 30},
        {"dead particles leave", [](ParticleSystem& p) { p.rateOverTime = 10; p.startLifetime = 0.5f; }, 2.0, 5},
    };
    for (const EmissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Make();
        c.setup(*ps);
        // Time passes in whole frames, and the small margin in the loop keeps a rounding error
        // from adding one more. A particle may still fall due on either side of the last frame, so
        // the count may be off by one.
        double until = Time::timeAsDouble() + c.seconds;
        while (Time::timeAsDouble() + 1e-9 < until) Frames(1);
        EXPECT_NEAR(ps->particleCount(), c.expected, 1);
        // The old system is removed and a frame run before the next case makes its own.
        Destroy(&ps->gameObject());
        Frames(1);
    }
}

TEST_F(Particles, SingleCycleEndsPlayingWhenItsLastParticleDies) {
    ParticleSystem* ps = Make();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 20;
    ps->startLifetime = 0.3f;
    // Emission ends at 0.5 seconds, and the last particles, born just before, live until about
    // 0.8. At 0.6 the system has stopped emitting but still plays; at 1.0 it is empty and has
    // ended. Play then starts it afresh although it does not loop.
    RunGameSeconds(0.6);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    RunGameSeconds(0.4);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isAlive());
    ps->Play();
    RunGameSeconds(0.1);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(Particles, ColourAndSizeChangeOverTheLife) {
    ParticleSystem* ps = Make();
    ps->startLifetime = 2.0f;
    ps->startSize = 3.0f;
    ps->startColor = Color::red();
    ps->sizeOverLifetime = {1.0f, 0.0f};
    ps->colorOverLifetime = {{}, {}, {}};
    ps->colorOverLifetime[0].color = Color::white();
    ps->colorOverLifetime[1].time = 0.5f;
    ps->colorOverLifetime[1].color = {1, 1, 1, 0.5f};
    ps->colorOverLifetime[2].time = 1.0f;
    ps->colorOverLifetime[2].color = {0, 0, 0, 0};
    ps->Emit(1);
    // A quarter of the two-second life has passed. Size is 3 × 0.75 = 2.25. The colour is halfway
    // between the first two keys, so alpha is 0.75, and multiplying by the red start colour leaves
    // green at 0.
    ps->Simulate(0.5f);
    const Particle& p = ps->particles().at(0);
    EXPECT_NEAR(ps->SizeOf(p), 2.25f, 1e-4f);
    Color quarter = ps->ColorOf(p);
    EXPECT_NEAR(quarter.r, 1.0f, 1e-4f);
    EXPECT_NEAR(quarter.g, 0.0f, 1e-4f);
    EXPECT_NEAR(quarter.a, 0.75f, 1e-4f);
    // At 1.5 seconds, three quarters of the life, size is 3 × 0.25 = 0.75 and red is halfway from
    // 1 to 0 between the last two keys.
    ps->Simulate(1.0f);
    EXPECT_NEAR(ps->SizeOf(ps->particles().at(0)), 0.75f, 1e-4f);
    EXPECT_NEAR(ps->ColorOf(ps->particles().at(0)).r, 0.5f, 1e-4f);
}

TEST_F(Particles, StartColourIsReadAndSetForNewParticles) {
    ParticleSystem* ps = Make();
    ps->Emit(1);
    ps->startColor = Color::green();
    ps->Emit(1);
    // The start colour is stamped on a particle at birth, so a later change leaves the first one
    // white.
    EXPECT_EQ(ps->particles()[0].color, Color::white());
    EXPECT_EQ(ps->particles()[1].color, Color::green());
}

TEST_F(Particles, LocalParticlesFollowTheirObjectWorldParticlesStayBehind) {
    ParticleSystem* local = Make("Local");
    ParticleSystem* world = Make("World");
    world->simulationSpace = SimulationSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        // With no speed of its own, a particle can be displaced only by the object's move, which
        // comes after it is emitted.
        ps->startSpeed = 0.0f;
        ps->Emit(1);
        ps->transform().SetPosition({10, 0, 0});
    }
    EXPECT_NEAR(local->WorldBounds()->center().x, 10.0f, 1e-4f);
    EXPECT_NEAR(world->WorldBounds()->center().x, 0.0f, 1e-4f);
}

TEST_F(Particles, ConeAndCircleShapesAimTheParticles) {
    ParticleSystem* cone = Make("Cone");
    cone->coneAngle = 20.0f;
    cone->startSpeed = 1.0f;
    cone->transform().SetRotation(Quaternion::FromZ(90));
    cone->simulationSpace = SimulationSpace::World;
    cone->Emit(50);
    // Turned by 90 degrees, the cone points up. Its angle is the full opening, so directions stay
    // within 10 degrees of the axis; the limit of 10.5 leaves room for rounding. At speed 1 the
    // upward velocity is the cosine of that deviation.
    for (const Particle& p : cone->particles()) EXPECT_GT(p.velocity.y, std::cos(10.5f * Mathf::Deg2Rad));
    ParticleSystem* circle = Make("Circle");
    circle->shape = ParticleShape::Circle;
    circle->shapeRadius = 2.0f;
    circle->Emit(50);
    for (const Particle& p : circle->particles()) EXPECT_LE(p.position.magnitude(), 2.0f + 1e-4f);
}

TEST_F(Particles, PlayStopAndClearReachChildSystems) {
    ParticleSystem* parent = Make("Parent");
    ParticleSystem* child = Make("Child", &parent->transform());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    child->Emit(3);
    // Only the child holds particles here. By default a parent counts as alive while a child is;
    // passing false asks about the parent alone.
    EXPECT_TRUE(parent->isAlive());
    EXPECT_FALSE(parent->IsAlive(false));
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // The search includes the object it starts from, so parent and child make two.
    EXPECT_EQ(parent->GetComponentsInChildren<ParticleSystem>().size(), 2u);
}

TEST_F(Particles, SwitchingOffClearsAndPlayOnAwakeRestarts) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 10;
    RunGameSeconds(1.0);
    // Deactivation drops the particles at once, without a frame in between, and reactivation
    // starts playback again from time zero.
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
}

TEST_F(Particles, PausedGameTimeFreezesTheSystem) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 10;
    Time::SetTimeScale(0);
    // At normal speed these frames would last half a second and bring about five particles.
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    Time::SetTimeScale(1);
}

}  // namespace
