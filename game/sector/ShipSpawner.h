#pragma once
// The sector's spawner: the side strengths every ship adds its value to, and the side presence.
// When it wakes it hands itself to the fleet roster and fills the spawn positions; when it starts
// it spawns the fleet.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace fleet {

class ShipSpawner : public engine::Component {
    ENGINE_COMPONENT(ShipSpawner, engine::Component)
public:
    static inline float playerStrenght = 0.0f;
    static inline float faction1Strenght = 0.0f;
    static inline float faction2Strenght = 0.0f;
    static inline float pirateStrenght = 0.0f;
    // A mission other than an escort runs in this sector.
    static inline bool missionInThisScene = false;
    // Object names of the enemy ships that follow the player into the next sector.
    static inline std::vector<std::string> enemiesFollowingPlayer;
    // The scene of the map node toward which enemy ships last fled.
    static inline std::string enemyFleetJumpedToSceneName;

    // Spawn hints of the current map node: bring that faction's ships in as well.
    ENGINE_FIELD(bool, spawnFaction1, false);
    ENGINE_FIELD(bool, spawnFaction2, false);
    // The enemy warships that fled the last sector by their own jump, with their condition.
    static inline std::vector<std::string> enemiesFromPrevScene;
    static inline std::vector<std::int32_t> prevSceneEnemyHulls;
    static inline std::vector<float> prevSceneEnemyShields;
    static inline std::vector<float> prevSceneEnemyEnergies;

    // The side whose help task the player has accepted; empty when none.
    std::string taskFrom;
    // The help task: the sides it asks to beat, how many are left, and what it pays.
    ENGINE_FIELD(bool, taskAccepted, false);
    ENGINE_FIELD(bool, defeatFaction1Task, false);
    ENGINE_FIELD(bool, defeatFaction2Task, false);
    ENGINE_FIELD(bool, defeatPirateTask, false);
    ENGINE_FIELD(std::int32_t, enemyFactionsToDefeat, 0);
    ENGINE_FIELD(float, reward, 0.0f);
    // Points given to the allied side on success.
    ENGINE_FIELD(std::int32_t, reputation, 0);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, taskDetails);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, taskCompletedMessage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, taskFailedMessage);
    // Where the fleet's waypoint group may stand on each axis: -140 to -91 and 90 to 139.
    std::vector<std::int32_t> spawnPositions;

    // Ends the accepted help task as failed.
    void TaskFailed();

    // Shows the presence icon of each side that has a ship in the sector.
    void CheckIfFactionShipExist();

    // Starts the sector's enemy spawning unless a mission runs here.
    void StartSpawning();

    void Awake() override;
    void Start() override;
};

}  // namespace fleet
