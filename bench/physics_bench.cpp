// One physics step of a sector fight, beside its floor: 60 ships and 1,000 trigger shots stepped
// through the engine layer (objects, transforms, contact buffering and delivery, path sweeps)
// and the same bodies stepped by bare Box2D.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// Indices below kShips are ships and the rest are shots, in Fight and in both benchmarks: 0 to 59
// are ships, 60 to 1059 shots.
constexpr int kShips = 60;
constexpr int kShots = 1000;
constexpr float kStep = 0.02f;
// With kStep at 0.02 s a shot covers 1.2 units a step, six times its own diameter of 0.2, while a
// ship covers 0.06.
constexpr float kShotSpeed = 60.0f;
constexpr float kShipSpeed = 3.0f;
constexpr float kArena = 100.0f;  // half width of the square the fight is in
constexpr float kShotRadius = 0.1f;
constexpr int kShipLayer = 3;
constexpr int kShotLayer = 8;

// Where every body is and how it moves, the same for both runs.
struct Fight {
    std::vector<b2Vec2> position;
    std::vector<b2Vec2> velocity;

    // The fixed seed gives both benchmarks the same bodies, so a change to the draws here changes
    // the two runs alike.
    Fight() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> place(-kArena, kArena), turn(0, 6.2831853f);
        for (int i = 0; i < kShips + kShots; ++i) {
            float speed = i < kShips ? kShipSpeed : kShotSpeed;
            float a = turn(rng);
            position.emplace_back(place(rng), place(rng));
            velocity.emplace_back(speed * std::cos(a), speed * std::sin(a));
        }
    }
    // Moves body i on by one step; true when it wrapped round the arena (a jump, not a path).
    bool Advance(int i) {
        b2Vec2& p = position[i];
        p += kStep * velocity[i];
        bool wrapped = false;
        // Each axis wraps on its own by a change of sign, which keeps the overshoot. A shot that
        // reaches x = 100.5 at 1.2 a step goes to -100.5, and its next step brings it back inside
        // at -99.3.
        for (float* c : {&p.x, &p.y})
            if (*c > kArena || *c < -kArena) {
                *c = -*c;
                wrapped = true;
            }
        return wrapped;
    }
};

// Only shots carry this component, so the total counts a ship and shot meeting from the shot's
// side alone.
class HitCounter : public Component {
    ENGINE_COMPONENT(HitCounter, Component)
public:
    void OnTriggerEnter2D(Collider2D&) override { ++hits; }
    long hits = 0;
};

void BM_FightStep(benchmark::State& state) {
    World::Reset();
    Log::SetStderrEnabled(false);
    World::Get().NewEmptyScene("Bench");
    // Shots pass through one another, which the floor copies with its filter bits. Without this,
    // shot pairs would add contacts and hits that the floor does not have.
    Physics2D::IgnoreLayerCollision(kShotLayer, kShotLayer);
    Fight fight;
    std::vector<Rigidbody2D*> bodies;
    std::vector<HitCounter*> counters;
    for (int i = 0; i < kShips + kShots; ++i) {
        bool ship = i < kShips;
        GameObject* o = GameObject::Create(ship ? "Ship" : "Shot");
        // The object stays inactive until its layer, place, body and collider are set, and is
        // switched on only when complete.
        o->SetActive(false);
        o->SetLayer(ship ? kShipLayer : kShotLayer);
        o->transform().SetPosition(Vector2{fight.position[i].x, fight.position[i].y});
        bodies.push_back(o->AddComponent<Rigidbody2D>());
        if (ship) {
            o->AddComponent<BoxCollider2D>()->size = {2, 2};
        } else {
            auto* c = o->AddComponent<CircleCollider2D>();
            c->radius = kShotRadius;
            c->isTrigger = true;
            counters.push_back(o->AddComponent<HitCounter>());
        }
        o->SetActive(true);
    }
    auto* physics = World::Get().module<PhysicsModule>();
    for (auto _ : state) {
        for (int i = 0; i < kShips + kShots; ++i) {
            // The start point is saved before Advance overwrites it. A normal move goes from there
            // by velocity times kStep, the same end point Advance computed. A wrapped body has its
            // transform set instead, so the jump across the arena is not treated as a path.
            Vector2 to{fight.position[i].x, fight.position[i].y};
            if (fight.Advance(i)) bodies[i]->transform().SetPosition(Vector2{fight.position[i].x, fight.position[i].y});
            else bodies[i]->MovePosition(to + Vector2{fight.velocity[i].x, fight.velocity[i].y} * kStep);
        }
        // The physics module is driven directly rather than through World::Frame, so the rest of a
        // frame stays out of the timing.
        physics->OnFixedStep(kStep);
        physics->OnAfterFixedStep();
    }
    long hits = 0;
    for (auto* c : counters) hits += c->hits;
    // kAvgIterations divides the total by the iterations run: 500 hits in 1,000 steps show as 0.5.
    // The floor reports under the same name, so the two figures can be compared as a check that
    // both runs do like work.
    state.counters["shot enters"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
    World::Reset();
}
BENCHMARK(BM_FightStep)->Unit(benchmark::kMicrosecond);

class RawListener : public b2ContactListener {
public:
    // Box2D reports ship against ship here too, so only pairs with a sensor count. Since shots
    // never meet each other, that leaves ship and shot pairs.
    void BeginContact(b2Contact* contact) override {
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) ++hits;
    }
    long hits = 0;
};

// The floor: the same bodies placed and stepped by Box2D alone, layers as its own filter bits.
void BM_FightStep_Floor(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    // The bodies are moved by SetTransform and given no velocity, so Box2D would take them for
    // resting and let them sleep, and would stop updating contacts between sleeping bodies.
    world.SetAllowSleeping(false);
    RawListener listener;
    world.SetContactListener(&listener);
    Fight fight;
    std::vector<b2Body*> bodies;
    for (int i = 0; i < kShips + kShots; ++i) {
        bool ship = i < kShips;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = fight.position[i];
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        // SetAsBox takes half extents, so this is the same 2 by 2 box as the engine run's ships.
        box.SetAsBox(1, 1);
        b2CircleShape circle;
        circle.m_radius = kShotRadius;
        b2FixtureDef fixture;
        fixture.shape = ship ? static_cast<b2Shape*>(&box) : &circle;
        fixture.density = 1;
        fixture.isSensor = !ship;
        // Box2D lets two fixtures meet only if each one's mask holds the other's category. Ship
        // and shot pass (1 & 1, 2 & 3), ship and ship pass (1 & 3), shot and shot fail (2 & 1 is
        // 0).
        fixture.filter.categoryBits = ship ? 1 : 2;
        fixture.filter.maskBits = ship ? 3 : 1;
        body->CreateFixture(&fixture);
        bodies.push_back(body);
    }
    for (auto _ : state) {
        for (int i = 0; i < kShips + kShots; ++i) {
            // The wrap result is not needed, as every move here is a plain placement. Ships are
            // solid and the step may push them apart, but the next round puts them back on Fight's
            // course and keeps only their angle.
            fight.Advance(i);
            bodies[i]->SetTransform(fight.position[i], bodies[i]->GetAngle());
        }
        world.Step(kStep, PhysicsModule::kVelocityIterations, PhysicsModule::kPositionIterations);
    }
    state.counters["shot enters"] =
        benchmark::Counter(static_cast<double>(listener.hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FightStep_Floor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
