#pragma once
// The pirate-hunt mission of a sector: batches of pirates along a row of waypoints.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace fleet {

class PirateHunt : public engine::Component {
    ENGINE_COMPONENT(PirateHunt, engine::Component)
public:
    // The pirates of the current batch still alive.
    ENGINE_FIELD(std::int32_t, pirateCount, 0);
    // The waypoints still ahead of the hunt.
    ENGINE_FIELD(std::int32_t, numberOfWaypoints, 0);

    void SpawnNext();
    void MissionCompleted();
    void MissionFailed();
};

}  // namespace fleet
