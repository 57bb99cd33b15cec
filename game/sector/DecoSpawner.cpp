/*
 * Builds two pools of hidden copies and then only switches members on and moves them; it creates
 * nothing after Start. Start fills the pools, hands itself and the camera to Deco, and launches
 * the opening placement, which in turn starts one top-up routine per pool. The two counters are
 * shared with Deco: this code raises them when it shows a member and Deco lowers them when it
 * hides one, so both sides must stay in step.
 */
#include "game/sector/DecoSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/sector/Deco.h"

namespace fleet {

namespace {

constexpr float kFirstWait = 0.001f;
constexpr float kInViewMin = 0.05f;
constexpr float kInViewMax = 0.95f;
constexpr float kOutsideNear = -0.3f;
constexpr float kOutsideFar = 1.3f;

}  // namespace

void DecoSpawner::Start() {
    cam = engine::Camera::main();
    if (!cam) {
        engine::Log::Error("DecoSpawner: no main camera");
        return;
    }
    FillPool(pooledObjects, prefabs, kDecoPoolSize, true);
    FillPool(pooledAsteroids, AsteroidPrefabs, kAsteroidPoolSize, false);
    // Deco reaches the counters and the camera through these statics. While they are empty its
    // distance check does nothing and hiding a member is not counted.
    Deco::decoSpawner = this;
    Deco::cam = cam;
    StartRoutine(SpawnInStart());
}

void DecoSpawner::FillPool(Pool& pool, const Pool& templates, int size, bool underLayers) {
    if (templates.empty()) {
        engine::Log::Error("DecoSpawner: no templates for a pool on " + gameObject().Path());
        return;
    }
    std::vector<engine::Transform*> layers;
    if (underLayers && dragCamera2D) layers = dragCamera2D->decoParents();
    // This is reported but not fatal: the copies are still made, only without a layer as parent.
    if (underLayers && layers.empty()) engine::Log::Error("DecoSpawner: no background layers for the decorations");
    for (int i = 0; i < size; ++i) {
        const engine::Handle<engine::GameObject>& original = templates[engine::Random::Range(0, int(templates.size()))];
        if (!original) {
            engine::Log::Error("DecoSpawner: an empty template in a pool on " + gameObject().Path());
            // A skipped template is not drawn again, so the pool ends up smaller than its planned
            // size.
            continue;
        }
        engine::GameObject* copy = engine::Instantiate(*original);
        // PickHidden offers only inactive members, so a copy has to start switched off to be
        // available.
        copy->SetActive(false);
        if (!layers.empty()) copy->transform().SetParent(layers[engine::Random::Range(0, int(layers.size()))], true);
        pool.emplace_back(copy);
    }
}

engine::Routine DecoSpawner::SpawnInStart() {
    co_await engine::WaitForSeconds(kFirstWait);
    ShowInView(pooledObjects, activeDecos, engine::Random::RangeInclusive(kFewestDecosAtStart, kMostDecosAtStart));
    ShowInView(pooledAsteroids, activeAsteroids,
               engine::Random::RangeInclusive(kFewestAsteroidsAtStart, kMostAsteroidsAtStart));
    StartRoutine(SpawnDecos());
    StartRoutine(SpawnAsteroids());
}

void DecoSpawner::ShowInView(Pool& pool, int& shown, int count) {
    // The count is a total to reach, not a number to add: with 4 shown and a count of 6, two more
    // appear. It stops early when the pool has no hidden member left.
    while (shown < count && cam) {
        engine::GameObject* member = PickHidden(pool);
        if (!member) return;
        member->SetActive(true);
        const float u = engine::Random::Range(kInViewMin, kInViewMax);
        const float v = engine::Random::Range(kInViewMin, kInViewMax);
        member->transform().SetPosition(ViewportToWorld({u, v}));
        ++shown;
    }
}

engine::Routine DecoSpawner::SpawnDecos() { co_await TopUp(pooledObjects, activeDecos, kDecoCap); }

engine::Routine DecoSpawner::SpawnAsteroids() { co_await TopUp(pooledAsteroids, activeAsteroids, kAsteroidCap); }

engine::Routine DecoSpawner::TopUp(Pool& pool, int& shown, int cap) {
    while (true) {
        co_await engine::WaitForSeconds(kTopUpSeconds);
        if (!cam) co_return;
        // A full pool skips this turn but the routine keeps running, so it refills the places of
        // members that Deco hides later.
        if (shown >= cap) continue;
        if (engine::GameObject* member = PickHidden(pool)) {
            // The member is moved before it is switched on, so it does not show at the place where
            // it was last hidden.
            member->transform().SetPosition(ViewportToWorld(EdgePoint()));
            member->SetActive(true);
            ++shown;
        }
    }
}

engine::GameObject* DecoSpawner::PickHidden(const Pool& pool) {
    std::vector<engine::GameObject*> hidden;
    for (const auto& member : pool)
        if (member && !member->activeSelf()) hidden.push_back(member.get());
    if (hidden.empty()) return nullptr;
    return hidden[engine::Random::Range(0, int(hidden.size()))];
}

engine::Vector2 DecoSpawner::EdgePoint() {
    const bool nearEdge = engine::Random::RangeInclusive(1, 2) == 1;
    // One coordinate lies outside the 0 to 1 view and the other within it. With across 1.2 and
    // along 0.4 the point is (1.2, 0.4) or (0.4, 1.2), beyond one edge and never in the view.
    const float across = nearEdge ? engine::Random::Range(kOutsideNear, 0.0f) : engine::Random::Range(1.0f, kOutsideFar);
    const float along = engine::Random::Range(0.0f, 1.0f);
    if (engine::Random::value() > 0.5f) return {across, along};
    return {along, across};
}

engine::Vector3 DecoSpawner::ViewportToWorld(engine::Vector2 viewport) const {
    const float depth = cam->transform().position().z + kDepth;
    return cam->ViewportToWorldPoint({viewport.x, viewport.y, depth});
}

}  // namespace fleet
