#pragma once
// The pirate-hunt mission of a sector: batches of pirates along a row of waypoints.
#include <cstdint>
#include <optional>

#include "engine/core/GameObject.h"
#include "game/galaxy/MissionInfos.h"

namespace fleet {

class PirateHunt : public engine::Component {
    ENGINE_COMPONENT(PirateHunt, engine::Component)
public:
    // The pirates of the current batch still alive.
    ENGINE_FIELD(std::int32_t, pirateCount, 0);
    // The waypoints still ahead of the hunt.
    ENGINE_FIELD(std::int32_t, numberOfWaypoints, 0);

    // The accepted mission, given by the mission controller before it switches this object on.
    std::optional<MissionInfos> saveObject;

    void SpawnNext();
    void MissionCompleted();
    void MissionFailed();

    // Where the mission begins once the controller has switched it on.
    void Start() override;
};

}  // namespace fleet
