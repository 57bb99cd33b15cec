#pragma once
// The intercept mission of a sector: targets gathered around an enemy station.
#include <cstdint>

#include "engine/core/GameObject.h"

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

    void MissionCompleted();
    void MissionFailed();
};

}  // namespace fleet
