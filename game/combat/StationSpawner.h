#pragma once
// Makes the sector owner's station when the sector scene starts, by the owner and the station
// level of the sector's map node, unless the owner was beaten here; links it to a running
// defence or intercept mission.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/galaxy/DefenceMission.h"
#include "game/galaxy/Intercept.h"

namespace fleet {

class StationSpawner : public engine::Component {
    ENGINE_COMPONENT(StationSpawner, engine::Component)
public:
    using Templates = std::vector<engine::Handle<engine::GameObject>>;

    // One template per station level, level L at position L - 1.
    ENGINE_FIELD(Templates, stationsFaction1);
    ENGINE_FIELD(Templates, stationsFaction2);
    ENGINE_FIELD(Templates, stationsPirate);
    ENGINE_FIELD(engine::Handle<DefenceMission>, defenceMission);
    ENGINE_FIELD(engine::Handle<Intercept>, intercept);
    // The station made here, or nothing.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, station);
    // Shown only while the sector has a station.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, battleStationButton);

    void SpawnStation();

    void Start() override;

private:
    static constexpr float kSpawnDelaySeconds = 0.01f;

    engine::Routine Spawn();
    bool MissionRuns() const;
    const engine::GameObject* ChooseTemplate() const;
    void LinkMissions();
};

}  // namespace fleet
