#pragma once
// The defence mission of a sector: attackers sent against the station.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace fleet {

class Station;

class DefenceMission : public engine::Component {
    ENGINE_COMPONENT(DefenceMission, engine::Component)
public:
    // The attackers still alive.
    ENGINE_FIELD(std::int32_t, enemyShipsCount, 0);
    // The station this mission protects, set by the sector's station spawner.
    engine::Handle<Station> stationToDefend;

    void MissionCompleted();
    void MissionFailed();
};

}  // namespace fleet
