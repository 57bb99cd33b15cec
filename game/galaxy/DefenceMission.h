#pragma once
// The defence mission of a sector: attackers of the opposing side sent against the giver's
// station. Won when the attackers are all destroyed with the station standing; lost with the
// station, at a game over, or when the player turns on the giver.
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
class Station;

class DefenceMission : public engine::Component {
    ENGINE_COMPONENT(DefenceMission, engine::Component)
public:
    // Real seconds between the set-up and the attack.
    static constexpr float kAttackDelay = 1.0f;
    // The attackers appear this far from the scene's origin, one every this many game seconds.
    static constexpr float kArrivalDistance = 300.0f;
    static constexpr float kArrivalInterval = 0.1f;
    // Game seconds between the last attacker's fall and the result.
    static constexpr float kCompletionDelay = 3.0f;

    engine::Handle<ShipSpawner> shipSpawner;
    engine::Handle<Reputation> reputation;
    // Where the last attacker came from.
    ENGINE_FIELD(engine::Vector3, direction);
    // The attackers of each side, and of each faction while the occupation lasts.
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, faction1Prefabs);
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, faction2Prefabs);
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, piratePrefabs);
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, faction1PrefabsVX);
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, faction2PrefabsVX);
    // The list of this attack.
    std::vector<engine::Handle<engine::GameObject>> enemyPrefabs;
    // The attackers still alive.
    ENGINE_FIELD(std::int32_t, enemyShipsCount, 0);
    // The accepted mission, given by the mission controller before it switches this object on.
    std::optional<MissionInfos> saveObject;
    // The station this mission protects, set by the sector's station spawner.
    engine::Handle<Station> stationToDefend;
    engine::Handle<CheckForMissions> checkForMissions;
    ENGINE_FIELD(engine::Handle<engine::GameObject>, missionObjective);

    // The last attacker is down: the result follows after the completion delay.
    void MissionCompleted();
    void MissionFailed();

    void Awake() override;
    void Start() override;

private:
    void ChooseAttackers(const std::string& attacker);
    engine::Routine Attack();
    void SendAttacker(const std::vector<engine::Handle<engine::GameObject>>& drawn);
    engine::Routine CheckCompletion();
    bool StationLost() const;

    // A mission gives one result: a failure is not paid by a later completion.
    bool ended = false;
};

}  // namespace fleet
