// A headless battle: 3 player carriers against faction 1 and the pirates (12 warships and 16
// fighters), every ship choosing its own targets and flying, with guns, bursts, missiles,
// serpents and defence turrets, run for 120 s of game time at speed 1 and at speed 8. Printed:
// game seconds per wall-clock second, the mean and 99th percentile cost of a frame, peak memory,
// the most shots and missiles alive at once; beside them the floor, bare Box2D stepping as many
// bodies as the battle kept alive on average, with as many physics steps per frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "bench/BattleSetup.h"
#include "engine/physics/PhysicsModule.h"

using namespace fleet;
using namespace fleet::bench;

namespace {

constexpr double kGameSeconds = 120.0;

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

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
