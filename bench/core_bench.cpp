// The object model's per-frame costs, each beside its floor: the same work done bare.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/content/ContentBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr int kComponents = 10000;

class Spinner : public Component {
    ENGINE_COMPONENT(Spinner, Component)
public:
    ENGINE_FIELD(float, angle, 0.0f);
    ENGINE_FIELD(float, speed, 1.0f);
    void Update() override { angle += speed * 0.016f; }
};

void FreshWorld() {
    World::Reset();
    Log::SetStderrEnabled(false);
    World::Get().NewEmptyScene("Bench");
}

// A frame whose only work is Update on 10,000 components.
void BM_UpdateDispatch(benchmark::State& state) {
    FreshWorld();
    for (int i = 0; i < kComponents; ++i) GameObject::Create("S")->AddComponent<Spinner>();
    World::Get().Frame(0.0);  // run the Starts
    for (auto _ : state) World::Get().Frame(0.0);
    state.SetItemsProcessed(state.iterations() * kComponents);
    World::Reset();
}
BENCHMARK(BM_UpdateDispatch);

// The floor: a plain loop of virtual calls over the same components.
void BM_UpdateDispatch_Floor(benchmark::State& state) {
    FreshWorld();
    std::vector<Component*> objects;
    for (int i = 0; i < kComponents; ++i) objects.push_back(GameObject::Create("S")->AddComponent<Spinner>());
    for (auto _ : state)
        for (Component* o : objects) o->Update();
    state.SetItemsProcessed(state.iterations() * kComponents);
    World::Reset();
}
BENCHMARK(BM_UpdateDispatch_Floor);

// 10,000 routines each waiting one frame, resumed every frame; the frames run their fixed steps as
// the game's do (a step of 0.02 s in a frame of 1/60 s).
constexpr double kGameFrame = 1.0 / 60.0;

Routine EveryFrame(int* counter) {
    while (true) {
        co_await NextFrame{};
        ++*counter;
    }
}

Routine Sleeper() {
    while (true) co_await WaitForSeconds(1e6f);
}

Spinner* RoutineHost() {
    auto* host = GameObject::Create("Host")->AddComponent<Spinner>();
    host->SetEnabled(false);
    return host;
}

void BM_RoutineResume(benchmark::State& state) {
    FreshWorld();
    int counter = 0;
    Spinner* host = RoutineHost();
    for (int i = 0; i < kComponents; ++i) host->StartRoutine(EveryFrame(&counter));
    for (auto _ : state) World::Get().Frame(kGameFrame);
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kComponents);
    World::Reset();
}
BENCHMARK(BM_RoutineResume);

// 10,000 routines asleep for the whole run beside 10 that resume every frame: the sleepers should
// cost nothing. Its floor is the same frame without them.
void WaitingFrames(benchmark::State& state, int sleepers) {
    FreshWorld();
    int counter = 0;
    Spinner* host = RoutineHost();
    for (int i = 0; i < sleepers; ++i) host->StartRoutine(Sleeper());
    for (int i = 0; i < 10; ++i) host->StartRoutine(EveryFrame(&counter));
    for (auto _ : state) World::Get().Frame(kGameFrame);
    benchmark::DoNotOptimize(counter);
    World::Reset();
}
void BM_RoutinesAsleep(benchmark::State& state) { WaitingFrames(state, kComponents); }
BENCHMARK(BM_RoutinesAsleep);
void BM_RoutinesAsleep_Floor(benchmark::State& state) { WaitingFrames(state, 0); }
BENCHMARK(BM_RoutinesAsleep_Floor);

struct RawTask {
    struct promise_type {
        RawTask get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

RawTask RawEveryFrame(int* counter) {
    while (true) {
        co_await std::suspend_always{};
        ++*counter;
    }
}

void BM_RoutineResume_Floor(benchmark::State& state) {
    int counter = 0;
    std::vector<std::coroutine_handle<RawTask::promise_type>> handles;
    for (int i = 0; i < kComponents; ++i) {
        handles.push_back(RawEveryFrame(&counter).handle);
        handles.back().resume();
    }
    for (auto _ : state)
        for (auto h : handles) h.resume();
    benchmark::DoNotOptimize(counter);
    for (auto h : handles) h.destroy();
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_RoutineResume_Floor);

// A template of 30 objects (a ship with slots and modules) copied and thrown away.
Json ShipTemplate() {
    Json root = {{"name", "Ship"}, {"active", false}, {"components", Json::array()}, {"children", Json::array()}};
    root["components"].push_back({{"type", "Spinner"}, {"fields", {{"speed", 2}}}});
    for (int group = 0; group < 5; ++group) {
        Json slot = {{"name", "Slot" + std::to_string(group)}, {"children", Json::array()}};
        for (int m = 0; m < 4; ++m)
            slot["children"].push_back(
                {{"name", "Module" + std::to_string(m)}, {"components", {{{"type", "Spinner"}}}}});
        root["children"].push_back(slot);
    }
    for (int i = 0; i < 4; ++i) root["children"].push_back({{"name", "Effect" + std::to_string(i)}});
    return root;
}

void BM_Instantiate30(benchmark::State& state) {
    FreshWorld();
    ContentBuilder builder("bench", ContentBuilder::Kind::Template);
    auto tmpl = builder.BuildTemplate(ShipTemplate());
    for (auto _ : state) {
        GameObject* copy = Instantiate(*tmpl);
        Destroy(copy);
        World::Get().Frame(0.0);
    }
    World::Reset();
}
BENCHMARK(BM_Instantiate30);

// Building and waking a scene of 2,000 objects.
void BM_LoadScene2000(benchmark::State& state) {
    FreshWorld();
    Json scene = {{"objects", Json::array()}};
    for (int i = 0; i < 2000; ++i)
        scene["objects"].push_back({{"name", "O" + std::to_string(i)},
                                    {"position", {i, i % 7}},
                                    {"components", {{{"type", "Spinner"}, {"fields", {{"speed", i}}}}}}});
    for (auto _ : state) {
        ContentBuilder builder("bench", ContentBuilder::Kind::Scene);
        World::Get().SwapScene(builder.BuildScene(scene, "Bench"));
    }
    World::Reset();
}
BENCHMARK(BM_LoadScene2000);

// Floor for the scene: the same objects made directly by code.
void BM_LoadScene2000_Floor(benchmark::State& state) {
    FreshWorld();
    for (auto _ : state) {
        World::Get().NewEmptyScene("Bench");
        for (int i = 0; i < 2000; ++i) {
            GameObject* o = GameObject::Create("O");
            o->transform().SetLocalPosition({static_cast<float>(i), static_cast<float>(i % 7), 0});
            o->AddComponent<Spinner>()->speed = static_cast<float>(i);
        }
    }
    World::Reset();
}
BENCHMARK(BM_LoadScene2000_Floor);

}  // namespace

BENCHMARK_MAIN();
