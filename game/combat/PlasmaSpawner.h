#pragma once
// A stand-alone turret for trying shots by hand: its parent turns to face the pointer, a left
// click fires one shot and a right click a burst of 9 to 11 alternating two barrels. No ship,
// side, energy or pool is involved; each shot is a new copy, destroyed once it has switched itself
// off at the end of its life.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"

namespace fleet {

class PlasmaSpawner : public engine::Component {
    ENGINE_COMPONENT(PlasmaSpawner, engine::Component)
public:
    static constexpr int kMinBurst = 9;
    static constexpr int kMaxBurstExcluded = 12;
    static constexpr float kMinBurstGap = 0.1f;
    static constexpr float kMaxBurstGap = 0.2f;
    static constexpr float kSpreadDegrees = 10.0f;
    static constexpr float kRad2Deg = 57.29578f;

    // Each shot is a new copy of it.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, projectile);
    // The turret has a second barrel, its child 0.
    ENGINE_FIELD(bool, burstFire, false);

    engine::Handle<engine::Camera> mainCamera;
    engine::WaitForSeconds wait{0.1f};
    engine::Handle<engine::GameObject> secondFirePoint;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void FaceThePointer();
    engine::Routine FireProjectile();
    engine::Routine FireOneProjectile(int k);
    void InstantiateProjectile(const engine::Transform& firePoint);
    engine::GameObject* Copy(engine::Vector3 position, engine::Quaternion rotation);

    // The copies made and not yet destroyed.
    std::vector<engine::Handle<engine::GameObject>> shots;
};

}  // namespace fleet
