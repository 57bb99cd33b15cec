#pragma once
// The intercept mission of a sector: targets gathered around an enemy station.
#include <cstdint>
#include <optional>

#include "engine/core/GameObject.h"
#include "game/galaxy/MissionInfos.h"

namespace fleet {

class Intercept : public engine::Component {
    ENGINE_COMPONENT(Intercept, engine::Component)
public:
    // Where the fleet's waypoint group stands and where the mission's allies jump in from.
    ENGINE_FIELD(engine::Vector3, allyJumpTargetPosition);
    ENGINE_FIELD(engine::Vector3, allySpawnPosition);
    // The targets still alive.
    ENGINE_FIELD(std::int32_t, enemyShipsCount, 0);
    // The enemy station among the targets, when the sector has one.
    ENGINE_FIELD(engine::Handle<engine::Transform>, station);

    // The accepted mission, given by the mission controller before it switches this object on.
    std::optional<MissionInfos> saveObject;

    void MissionCompleted();
    void MissionFailed();

    // Where the mission begins once the controller has switched it on.
    void Start() override;
};

}  // namespace fleet
