// Headless battles at game speed, each beside its floor.
//
// The battle: 3 player carriers against faction 1 and the pirates (12 warships and 16 fighters),
// every ship choosing its own targets and flying, with guns, bursts, missiles, serpents and defence
// turrets, run for 120 s of game time at speed 1 and at speed 8. Printed: game seconds per
// wall-clock second, the mean and 99th percentile cost of a frame, peak memory, the most shots and
// missiles alive at once; beside them the floor, bare Box2D stepping as many bodies as the battle
// kept alive on average, with as many physics steps per frame.
//
// The big battle: the same scene with two copies of every ship but the player's carriers (about 60
// ships with the fighters of three sides, and about 1,000 live shots from their own guns) at speed
// 8, and twice that. Printed: the first frame, the median frame over the full part of the fight,
// the ships, shots and bodies alive, and peak memory; beside them the floor measured in the same
// run, the engine's own Box2D world copied at the middle of that part (the same bodies, fixtures,
// sensors and layer filter) and stepped by bare Box2D in the same pattern of steps per frame, each
// body moved each step as the game moved it; and the ratio of the two.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "bench/BattleSetup.h"
#include "engine/content/StateDump.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Physics2D.h"

using namespace fleet;
using namespace fleet::bench;

namespace {

constexpr double kGameSeconds = 120.0;

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// ---- the big battle ---------------------------------------------------------------------------

constexpr int kBigSpeed = 8;
// The fight is full from about then (every gun has found a target) ...
constexpr double kBigWarmUpSeconds = 16.0;
// ... and measured for this long.
constexpr double kBigMeasuredSeconds = 32.0;

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A copy of the engine's Box2D world at one moment, with each body's travel over one step.
struct WorldCopy {
    struct Body {
        b2BodyDef def;
        std::vector<b2FixtureDef> fixtures;
        std::vector<std::unique_ptr<b2Shape>> shapes;
        b2Vec2 stepTravel{0, 0};  // what the game moved it by in a step, over what its velocity does
        float stepTurn = 0;
        bool implicit = false;
    };
    std::vector<Body> bodies;
    std::vector<const b2Body*> sources;
    bool meets[engine::Physics2D::kLayerCount][engine::Physics2D::kLayerCount] = {};
    int fixtures = 0, sensors = 0;
};

std::unique_ptr<b2Shape> CloneShape(const b2Shape& shape) {
    switch (shape.GetType()) {
        case b2Shape::e_circle: return std::make_unique<b2CircleShape>(static_cast<const b2CircleShape&>(shape));
        case b2Shape::e_polygon: return std::make_unique<b2PolygonShape>(static_cast<const b2PolygonShape&>(shape));
        case b2Shape::e_edge: return std::make_unique<b2EdgeShape>(static_cast<const b2EdgeShape&>(shape));
        default: return nullptr;  // the engine makes no chains
    }
}

WorldCopy CopyWorld(engine::PhysicsModule& physics) {
    WorldCopy copy;
    for (int a = 0; a < engine::Physics2D::kLayerCount; ++a)
        for (int b = 0; b < engine::Physics2D::kLayerCount; ++b) copy.meets[a][b] = physics.LayersMeet(a, b);
    for (b2Body* body = physics.world().GetBodyList(); body; body = body->GetNext()) {
        WorldCopy::Body& out = copy.bodies.emplace_back();
        out.def.type = body->GetType();
        out.def.position = body->GetPosition();
        out.def.angle = body->GetAngle();
        out.def.linearVelocity = body->GetLinearVelocity();
        out.def.angularVelocity = body->GetAngularVelocity();
        out.def.linearDamping = body->GetLinearDamping();
        out.def.angularDamping = body->GetAngularDamping();
        out.def.bullet = body->IsBullet();
        out.def.fixedRotation = body->IsFixedRotation();
        out.def.gravityScale = body->GetGravityScale();
        out.def.enabled = body->IsEnabled();
        out.implicit = body->GetUserData().pointer != 0;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            auto shape = CloneShape(*f->GetShape());
            if (!shape) continue;
            b2FixtureDef def;
            def.shape = shape.get();
            def.density = f->GetDensity();
            def.friction = f->GetFriction();
            def.restitution = f->GetRestitution();
            def.isSensor = f->IsSensor();
            def.filter = f->GetFilterData();
            out.fixtures.push_back(def);
            out.shapes.push_back(std::move(shape));
            ++copy.fixtures;
            copy.sensors += f->IsSensor() ? 1 : 0;
        }
        copy.sources.push_back(body);
    }
    return copy;
}

// After the engine stepped on: each copied body's travel per step beyond its own velocity's.
void MeasureTravel(WorldCopy& copy, engine::PhysicsModule& physics, int steps, float dt) {
    if (steps <= 0) return;
    for (std::size_t i = 0; i < copy.sources.size(); ++i) {
        bool alive = false;
        for (const b2Body* body = physics.world().GetBodyList(); body && !alive; body = body->GetNext())
            alive = body == copy.sources[i];
        if (!alive) continue;
        const b2Body& now = *copy.sources[i];
        WorldCopy::Body& b = copy.bodies[i];
        b.stepTravel = (1.0f / static_cast<float>(steps)) * (now.GetPosition() - b.def.position) - dt * b.def.linearVelocity;
        b.stepTurn = (now.GetAngle() - b.def.angle) / static_cast<float>(steps) - dt * b.def.angularVelocity;
    }
}

// The engine's filter: the layer matrix, and no contact between two bodies that only carry a
// collider.
class CopyFilter : public b2ContactFilter {
public:
    explicit CopyFilter(const WorldCopy& copy) : copy_(copy) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->GetBody()->GetUserData().pointer && b->GetBody()->GetUserData().pointer) return false;
        return copy_.meets[a->GetFilterData().categoryBits][b->GetFilterData().categoryBits];
    }

private:
    const WorldCopy& copy_;
};

class ContactCount : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
    long begins = 0, ends = 0;
};

// Steps the copy with bare Box2D in the engine's pattern of steps per frame; the cost of each frame.
std::vector<double> StepCopy(const WorldCopy& copy, const std::vector<int>& stepsPerFrame, float dt) {
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    CopyFilter filter(copy);
    ContactCount contacts;
    world.SetContactFilter(&filter);
    world.SetContactListener(&contacts);
    std::vector<b2Body*> bodies;
    std::vector<const WorldCopy::Body*> moved;
    for (const WorldCopy::Body& b : copy.bodies) {
        b2BodyDef def = b.def;
        def.userData.pointer = b.implicit ? 1 : 0;
        b2Body* body = world.CreateBody(&def);
        for (const b2FixtureDef& f : b.fixtures) body->CreateFixture(&f);
        bodies.push_back(body);
        moved.push_back(&b);
    }
    std::vector<double> frameMs;
    for (int steps : stepsPerFrame) {
        const auto before = std::chrono::steady_clock::now();
        for (int s = 0; s < steps; ++s) {
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                const WorldCopy::Body& b = *moved[i];
                if (b.stepTravel.x == 0 && b.stepTravel.y == 0 && b.stepTurn == 0) continue;
                bodies[i]->SetTransform(bodies[i]->GetPosition() + b.stepTravel, bodies[i]->GetAngle() + b.stepTurn);
            }
            world.Step(dt, engine::PhysicsModule::kVelocityIterations, engine::PhysicsModule::kPositionIterations);
        }
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
    }
    benchmark::DoNotOptimize(contacts.begins);
    return frameMs;
}

int CountBodies(engine::PhysicsModule& physics) {
    int n = 0;
    for (const b2Body* body = physics.world().GetBodyList(); body; body = body->GetNext()) ++n;
    return n;
}

void BM_BigBattle(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    const float dt = kBaseFixedStep * kBigSpeed;
    double firstMs = 0, frameMedian = 0, floorMedian = 0;
    double shotSum = 0, shipSum = 0, bodySum = 0, dumpKilobytes = 0;
    long peakBeforeDump = 0, peakAfterDump = 0;
    int frames = 0, fixtures = 0, sensors = 0, copiedBodies = 0;
    for (auto _ : state) {
        PrepareBigBattle(7, copies);
        SetBattleSpeed(kBigSpeed);
        auto* physics = engine::PhysicsModule::Current();
        auto timed = [] {
            const auto before = std::chrono::steady_clock::now();
            engine::World::Get().Frame(kFrameSeconds);
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
        };
        firstMs = timed();
        while (engine::Time::timeAsDouble() < kBigWarmUpSeconds) timed();
        std::vector<double> frameMs;
        std::vector<int> stepsPerFrame;
        std::optional<WorldCopy> copy;
        const double middle = kBigWarmUpSeconds + kBigMeasuredSeconds / 2;
        while (engine::Time::timeAsDouble() < kBigWarmUpSeconds + kBigMeasuredSeconds) {
            const std::int64_t stepsBefore = engine::Time::fixedStepCount();
            const bool copyNow = !copy && engine::Time::timeAsDouble() >= middle;
            if (copyNow) copy = CopyWorld(*physics);
            frameMs.push_back(timed());
            const int steps = static_cast<int>(engine::Time::fixedStepCount() - stepsBefore);
            stepsPerFrame.push_back(steps);
            if (copyNow) MeasureTravel(*copy, *physics, steps, dt);
            shotSum += ObjectPool2::SharedInstance ? LiveCopies(ObjectPool2::SharedInstance->pooledObjects) : 0;
            shipSum += LiveShips();
            bodySum += CountBodies(*physics);
        }
        frames = static_cast<int>(frameMs.size());
        frameMedian = Median(frameMs);
        peakBeforeDump = PeakMegabytes();
        // What the driver's dump command makes of the battle.
        dumpKilobytes = static_cast<double>(engine::StateDump::WorldText().size()) / 1024.0;
        peakAfterDump = PeakMegabytes();
        engine::World::Reset();
        floorMedian = Median(StepCopy(*copy, stepsPerFrame, dt));
        fixtures = copy->fixtures;
        sensors = copy->sensors;
        copiedBodies = static_cast<int>(copy->bodies.size());
    }
    state.counters["first frame ms"] = firstMs;
    state.counters["frame median ms"] = frameMedian;
    state.counters["floor median ms"] = floorMedian;
    state.counters["x floor"] = floorMedian > 0 ? frameMedian / floorMedian : 0;
    state.counters["first x frame"] = frameMedian > 0 ? firstMs / frameMedian : 0;
    state.counters["ships"] = shipSum / frames;
    state.counters["shots"] = shotSum / frames;
    state.counters["bodies"] = bodySum / frames;
    state.counters["floor bodies"] = copiedBodies;
    state.counters["floor fixtures"] = fixtures;
    state.counters["floor sensors"] = sensors;
    state.counters["peak MB"] = static_cast<double>(peakBeforeDump);
    state.counters["peak MB with a dump"] = static_cast<double>(peakAfterDump);
    state.counters["dump KB"] = dumpKilobytes;
}
// Registered first, so that its peak memory is its own.
BENCHMARK(BM_BigBattle)->Arg(2)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond);

// ---- the battle -------------------------------------------------------------------------------

// Bodies the battle kept alive on average, for the floor.
double gAverageBodies[9] = {};

void BM_Battle(benchmark::State& state) {
    const int speed = static_cast<int>(state.range(0));
    std::vector<double> frameMs;
    double wallSeconds = 0;
    int mostShots = 0, mostMissiles = 0, shipsLeft = 0, missilesGrown = 0;
    double bodySum = 0;
    for (auto _ : state) {
        PrepareBattle(7);
        SetBattleSpeed(speed);
        const int missilesMade = MissileCopies();
        const auto start = std::chrono::steady_clock::now();
        while (engine::Time::time() < kGameSeconds) {
            const auto before = std::chrono::steady_clock::now();
            engine::World::Get().Frame(kFrameSeconds);
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
            const int shots = ObjectPool2::SharedInstance ? LiveCopies(ObjectPool2::SharedInstance->pooledObjects) : 0;
            const int others = ObjectPool::SharedInstance ? LiveCopies(ObjectPool::SharedInstance->pooledObjects) : 0;
            mostShots = std::max(mostShots, shots);
            mostMissiles = std::max(mostMissiles, others);
            bodySum += shots + others + LiveShips();
        }
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        shipsLeft = LiveShips();
        missilesGrown = MissileCopies() - missilesMade;
        engine::World::Reset();
    }
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double ms : frameMs) mean += ms;
    mean /= static_cast<double>(frameMs.size());
    gAverageBodies[speed] = bodySum / static_cast<double>(frameMs.size());
    state.counters["game s per wall s"] = kGameSeconds / wallSeconds;
    state.counters["frame mean ms"] = mean;
    state.counters["frame p99 ms"] = sorted[static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
    state.counters["peak MB"] = static_cast<double>(PeakMegabytes());
    state.counters["most shots"] = mostShots;
    state.counters["most pooled effects+missiles"] = mostMissiles;
    state.counters["avg bodies"] = gAverageBodies[speed];
    state.counters["ships left"] = shipsLeft;
    state.counters["missiles the pool grew by"] = missilesGrown;
}
BENCHMARK(BM_Battle)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);

// The floor: bare Box2D with as many bodies as the battle kept alive on average (a fifth ships,
// the rest sensor shots flying straight), stepped as often per frame as the battle's physics.
void BM_Battle_Floor(benchmark::State& state) {
    const int speed = static_cast<int>(state.range(0));
    const int bodies = std::max(1, static_cast<int>(gAverageBodies[speed]));
    const float step = kBaseFixedStep * static_cast<float>(speed);
    const int stepsPerFrame = std::max(1, static_cast<int>(std::lround(kFrameSeconds * speed / step)));
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-60, 60), turn(0, 6.2831853f);
    std::vector<b2Body*> all;
    std::vector<b2Vec2> velocity;
    for (int i = 0; i < bodies; ++i) {
        const bool ship = i % 5 == 0;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(place(rng), place(rng));
        def.bullet = !ship;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(ship ? 3.0f : 0.4f, ship ? 1.0f : 0.1f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1;
        fixture.isSensor = !ship;
        fixture.filter.categoryBits = ship ? 1 : 2;
        fixture.filter.maskBits = ship ? 3 : 1;
        body->CreateFixture(&fixture);
        const float a = turn(rng), v = ship ? 2.0f : 40.0f;
        velocity.emplace_back(v * std::cos(a), v * std::sin(a));
        all.push_back(body);
    }
    std::vector<double> frameMs;
    const int frames = static_cast<int>(kGameSeconds / speed / kFrameSeconds);
    for (auto _ : state) {
        for (int f = 0; f < frames; ++f) {
            const auto before = std::chrono::steady_clock::now();
            for (int s = 0; s < stepsPerFrame; ++s) {
                for (std::size_t i = 0; i < all.size(); ++i) {
                    b2Vec2 p = all[i]->GetPosition() + step * velocity[i];
                    if (std::fabs(p.x) > 60 || std::fabs(p.y) > 60) p = -p;
                    all[i]->SetTransform(p, all[i]->GetAngle());
                }
                world.Step(step, engine::PhysicsModule::kVelocityIterations, engine::PhysicsModule::kPositionIterations);
            }
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        }
    }
    double mean = 0;
    for (double ms : frameMs) mean += ms;
    state.counters["frame mean ms"] = mean / static_cast<double>(frameMs.size());
    state.counters["bodies"] = bodies;
}
BENCHMARK(BM_Battle_Floor)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
