#pragma once
// The defence mission of a sector: attackers sent against the station.
#include <cstdint>
#include <optional>

#include "engine/core/GameObject.h"
#include "game/galaxy/MissionInfos.h"

namespace fleet {

class Station;

class DefenceMission : public engine::Component {
    ENGINE_COMPONENT(DefenceMission, engine::Component)
public:
    // The attackers still alive.
    ENGINE_FIELD(std::int32_t, enemyShipsCount, 0);
    // The station this mission protects, set by the sector's station spawner.
    engine::Handle<Station> stationToDefend;

    // The accepted mission, given by the mission controller before it switches this object on.
    std::optional<MissionInfos> saveObject;

    void MissionCompleted();
    void MissionFailed();

    // Where the mission begins once the controller has switched it on.
    void Start() override;
};

}  // namespace fleet
