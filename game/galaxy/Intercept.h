#pragma once
// The intercept mission of a sector: the ships of the side that holds the sector gather at its
// station, and two ships of the giver jump in beside the fleet. Won when every target, the station
// among them, is destroyed.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/galaxy/MissionInfos.h"

namespace fleet {

class CheckForMissions;
class EnemyAllyList;
class Reputation;
class ShipSpawner;

class Intercept : public engine::Component {
    ENGINE_COMPONENT(Intercept, engine::Component)
public:
    // Real seconds between the set-up and the spawning; game seconds before each ship.
    static constexpr float kSpawnDelay = 0.01f;
    // The allies come from this far behind their spawn point and wait this long before their glide.
    static constexpr float kAllyJumpDistance = 300.0f;
    static constexpr float kAllyJumpWait = 0.5f;
    static constexpr int kAllies = 2;
    // The allies' points around the waypoint group, and the enemies' around the station.
    static constexpr int kAllySpread = 30;
    static constexpr int kEnemySpread = 50;
    static constexpr float kCompletionDelay = 3.0f;

    engine::Handle<ShipSpawner> shipSpawner;
    engine::Handle<Reputation> reputation;
    // The ships of each side, enemies and allies alike.
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, faction1Prefabs);
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, faction2Prefabs);
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, piratePrefabs);
    std::vector<engine::Handle<engine::GameObject>> enemyPrefabs;
    std::vector<engine::Handle<engine::GameObject>> allyPrefabs;
    // The targets still alive, the station among them.
    ENGINE_FIELD(std::int32_t, enemyShipsCount, 0);
    ENGINE_FIELD(std::int32_t, allyShipsCount, 0);
    // The accepted mission, given by the mission controller before it switches this object on.
    std::optional<MissionInfos> saveObject;
    engine::Handle<EnemyAllyList> enemyAllyList;
    engine::Handle<CheckForMissions> checkForMissions;
    ENGINE_FIELD(engine::Handle<engine::GameObject>, missionObjective);
    // The enemy station among the targets, when the sector has one.
    ENGINE_FIELD(engine::Handle<engine::Transform>, station);
    // Where the fleet's waypoint group stands and where the mission's allies jump in from.
    ENGINE_FIELD(engine::Vector3, allySpawnPosition);
    ENGINE_FIELD(engine::Vector3, allyJumpTargetPosition);

    // The last target is down: the result follows after the completion delay.
    void MissionCompleted();
    void MissionFailed();

    void Awake() override;
    void Start() override;

    // The targets of a difficulty, the station included.
    static std::int32_t TargetsToReach(std::int32_t difficulty);
    // The templates a difficulty draws from.
    static std::vector<engine::Handle<engine::GameObject>> EnemyTemplates(std::int32_t difficulty,
                                                                          const std::vector<engine::Handle<engine::GameObject>>& list);
    static std::vector<engine::Handle<engine::GameObject>> AllyTemplates(std::int32_t difficulty,
                                                                         const std::vector<engine::Handle<engine::GameObject>>& list);

private:
    const std::vector<engine::Handle<engine::GameObject>>& SideList(const std::string& side) const;
    engine::Routine Spawning();
    engine::Routine BringAlly(const std::vector<engine::Handle<engine::GameObject>>& drawn);
    void BringEnemy(const std::vector<engine::Handle<engine::GameObject>>& drawn);
    engine::Routine CheckCompletion();

    // A mission gives one result: a failure is not paid by a later completion.
    bool ended = false;
};

}  // namespace fleet
