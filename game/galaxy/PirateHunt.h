#pragma once
// The pirate-hunt mission of a sector: a marker leads along two or three waypoints away from the
// centre, and at each one a batch of pirates comes once the one before is destroyed. Won when the
// batch at the last waypoint is destroyed.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/galaxy/MissionInfos.h"

namespace fleet {

class CheckForMissions;
class Reputation;
class ShipSpawner;

class PirateHunt : public engine::Component {
    ENGINE_COMPONENT(PirateHunt, engine::Component)
public:
    // The waypoints' distances from the origin along the layout's axis, in scene units, and the
    // sideways offsets drawn for each one.
    static constexpr float kWaypointDistances[] = {280.0f, 562.0f, 1126.0f};
    static constexpr int kSidewaysSpread = 100;
    // Real seconds between the marker's move and its batch; the batch lands this close to it.
    static constexpr float kBatchDelay = 1.0f;
    static constexpr int kBatchSpread = 25;
    static constexpr float kCompletionDelay = 2.0f;

    ENGINE_FIELD(engine::Handle<engine::GameObject>, waypointObj);
    // The off-screen arrow pointing at the marker (its EnemyAllyIndicator).
    ENGINE_FIELD(engine::Handle<engine::GameObject>, waypointIndicator);
    ENGINE_FIELD(engine::Vector3, direction);
    ENGINE_FIELD(engine::Vector3, secondDirection);
    std::vector<engine::Vector3> waypointLocations;
    // The waypoints still ahead of the hunt.
    ENGINE_FIELD(std::int32_t, numberOfWaypoints, 0);
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, piratePrefabs);
    ENGINE_FIELD(std::int32_t, spawnBatchNumber, 0);
    engine::Handle<ShipSpawner> shipSpawner;
    engine::Handle<Reputation> reputation;
    // The accepted mission, given by the mission controller before it switches this object on.
    std::optional<MissionInfos> saveObject;
    std::vector<engine::Handle<engine::GameObject>> pirateShipTypes;
    ENGINE_FIELD(std::int32_t, numberOfPiratesToSpawn, 0);
    engine::Handle<CheckForMissions> checkForMissions;
    ENGINE_FIELD(engine::Handle<engine::GameObject>, missionObjective);
    // The pirates of the current batch still alive.
    ENGINE_FIELD(std::int32_t, pirateCount, 0);

    // The current batch is down and a waypoint is left: the marker moves on.
    void SpawnNext();
    // The last batch is down: the result follows after the completion delay.
    void MissionCompleted();
    void MissionFailed();

    void Awake() override;
    void Start() override;

private:
    void DrawLayout();
    void DrawHuntSize();
    void PlaceWaypoints();
    void ShowMarker(bool shown);
    engine::Routine SpawnPirates();
    void SpawnPirate(engine::Vector3 marker);
    engine::Routine CheckCompletion();

    // A mission gives one result: a failure is not paid by a later completion.
    bool ended = false;
};

}  // namespace fleet
