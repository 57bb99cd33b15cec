#pragma once
// The root of a point-defence module. Every half second it picks the nearest active missile of
// those its side's defences shoot at, skipping any closer than the square root of 150; each
// physics step it turns toward it while it is within reach. Off a station, a line from its weapon
// to the missile that meets its side's lower ship layer turns it back to its rest heading instead.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics2D.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"

namespace fleet {

class DefenceTurret : public engine::Component {
    ENGINE_COMPONENT(DefenceTurret, engine::Component)
public:
    static constexpr float kSearchSeconds = 0.5f;
    static constexpr float kSortDelaySeconds = 1.0f;
    // Missiles this close (squared) or closer are never chosen.
    static constexpr float kMinDistanceSqr = 150.0f;
    static constexpr float kReachBeyondRange = 5.0f;
    static constexpr float kRestDegrees = 90.0f;

    ENGINE_FIELD(engine::Handle<ShipController>, shipController);
    // The chosen missile; read by the weapon.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, closestTarget);
    ENGINE_FIELD(float, rotateSpeed, 0.0f);
    // Turret to chosen missile as last measured; read by the weapon as its range test.
    ENGINE_FIELD(float, distanceFromMissile, std::numeric_limits<float>::infinity());
    ENGINE_FIELD(engine::Handle<engine::GameObject>, firePoint);
    ENGINE_FIELD(engine::Quaternion, defaultRotation);
    // Reach: the weapon's range + 5.
    ENGINE_FIELD(float, range, 0.0f);
    ENGINE_FIELD(std::string, thisShipTag);
    ENGINE_FIELD(std::int32_t, thisShipLayer, 0);
    ENGINE_FIELD(engine::Vector3, vectorToTarget);
    ENGINE_FIELD(float, angle, 0.0f);
    ENGINE_FIELD(engine::Quaternion, quat);
    // The side's missile list, read live from the faction lists.
    EnemyAllyList::Missiles EnemyAllyList::*allMissilesToTarget = nullptr;
    engine::RaycastHit2D hit2;

    // The nearest active missile of the side's list beyond the minimum distance, or nothing.
    engine::GameObject* FindClosestMissile();
    void SortLayer();
    ENGINE_METHOD(SortLayer);

    void Start() override;
    void FixedUpdate() override;

private:
    void TakeRestHeading();
    void TakeReach();
    void TakeSideList();
    engine::Routine GetMissileInView();
};

}  // namespace fleet
