#pragma once
// Fills the sector's background from two fixed pools, decorations and drifting asteroids: a
// handful inside the view when the sector starts, then one more per pool every 0.1 s just outside
// the view's edges until each pool's cap is shown.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/DragCamera2D.h"

namespace fleet {

class DecoSpawner : public engine::Component {
    ENGINE_COMPONENT(DecoSpawner, engine::Component)
public:
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, prefabs);
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, AsteroidPrefabs);
    // Its background layers carry the decorations.
    ENGINE_FIELD(engine::Handle<engine::DragCamera2D>, dragCamera2D);

    std::vector<engine::Handle<engine::GameObject>> pooledObjects;
    std::vector<engine::Handle<engine::GameObject>> pooledAsteroids;
    int activeDecos = 0;
    int activeAsteroids = 0;
    engine::Handle<engine::Camera> cam;

    static constexpr int kDecoPoolSize = 60;
    static constexpr int kAsteroidPoolSize = 40;
    static constexpr int kDecoCap = 45;
    static constexpr int kAsteroidCap = 40;
    static constexpr int kFewestDecosAtStart = 17;
    static constexpr int kMostDecosAtStart = 23;
    static constexpr int kFewestAsteroidsAtStart = 5;
    static constexpr int kMostAsteroidsAtStart = 9;
    static constexpr float kTopUpSeconds = 0.1f;
    // Placed objects stand this far in front of the camera.
    static constexpr float kDepth = 25.0f;

    void Start() override;

private:
    using Pool = std::vector<engine::Handle<engine::GameObject>>;

    void FillPool(Pool& pool, const Pool& templates, int size, bool underLayers);
    engine::Routine SpawnInStart();
    engine::Routine SpawnDecos();
    engine::Routine SpawnAsteroids();
    engine::Routine TopUp(Pool& pool, int& shown, int cap);
    void ShowInView(Pool& pool, int& shown, int count);
    // A hidden member drawn uniformly among the hidden ones; nullptr when every one is shown.
    static engine::GameObject* PickHidden(const Pool& pool);
    static engine::Vector2 EdgePoint();
    engine::Vector3 ViewportToWorld(engine::Vector2 viewport) const;
};

}  // namespace fleet
