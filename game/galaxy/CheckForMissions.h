#pragma once
// The sector scene's mission controller. When the scene starts it announces the missions that ran
// out on the way here, then stages the story's pirate attack when this is its sector, or else
// switches on the mission kinds of the accepted missions that concern this sector; it tells the
// spawner whether a mission of this sector runs, gives the success and failure messages with the
// counters the objectives read, and applies the researched sensor and hyperdrive ranges to the map.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Text.h"
#include "game/combat/EnemyAllyList.h"
#include "game/galaxy/DefenceMission.h"
#include "game/galaxy/Escort.h"
#include "game/galaxy/Intercept.h"
#include "game/galaxy/MarkMissionsMap.h"
#include "game/galaxy/MissionInfos.h"
#include "game/galaxy/PirateHunt.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/Reputation.h"
#include "game/story/MainObjectives.h"

namespace fleet {

class PageManager;

class CheckForMissions : public engine::Component {
    ENGINE_COMPONENT(CheckForMissions, engine::Component)
    // The map nodes read the sensor range as they wake, and the link lines need the link distance.
    ENGINE_EXECUTION_ORDER(-500);

public:
    static constexpr std::int32_t kBaseSensorRange = 49;
    static constexpr std::int32_t kSensorRange2 = 169;
    static constexpr std::int32_t kSensorRange3 = 361;
    static constexpr float kBaseLinkDistance = 5.4f;
    static constexpr float kHyperDrive2LinkDistance = 5.7f;
    static constexpr float kHyperDrive3LinkDistance = 6.0f;
    static constexpr float kHyperDrive4LinkDistance = 6.5f;
    // Game seconds before the first expiry is told, and between two of them.
    static constexpr float kExpiryDelay = 1.0f;
    static constexpr float kExpiryInterval = 3.5f;
    // Real seconds after the scene starts until the objectives are checked again.
    static constexpr float kObjectivesDelay = 2.0f;
    // Game seconds a result message stays.
    static constexpr float kMessageSeconds = 4.0f;
    // The story's pirates gather after this many game seconds, spread this far around their point,
    // until they are worth this share of the player's strength.
    static constexpr float kAttackDelay = 0.5f;
    static constexpr int kAttackSpread = 100;
    static constexpr float kAttackStrengthShare = 0.6f;

    static inline engine::Handle<CheckForMissions> instance;

    // The mission kinds, each on a child object that is off until this controller sends it.
    ENGINE_FIELD(engine::Handle<PirateHunt>, pirateHunt);
    ENGINE_FIELD(engine::Handle<DefenceMission>, defenceMission);
    ENGINE_FIELD(engine::Handle<Intercept>, intercept);
    ENGINE_FIELD(engine::Handle<Escort>, escort);
    ENGINE_FIELD(engine::Handle<MarkMissionsMap>, markMissionsMap);
    ENGINE_FIELD(engine::Handle<ShipSpawner>, shipSpawner);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, missionCompleteMessage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, missionFailMessage);
    // The running mission's kind: "PirateHunt", "Defend", "Intercept" or "Escort".
    ENGINE_FIELD(std::string, missionType);
    ENGINE_FIELD(engine::Handle<EnemyAllyList>, enemyAllyList);
    ENGINE_FIELD(engine::Handle<Reputation>, reputation);
    // The objective line of the story's pirate attack.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, pirateAttackStoryObjective);
    // The pirates of the story's attack.
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, piratePrefabs);
    // A pirate hunt runs in the sector.
    ENGINE_FIELD(bool, isPirateHuntMission, false);
    ENGINE_FIELD(engine::Handle<MainObjectives>, mainObjectives);
    // The objective line shown while an escort runs.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, escortMissionObjective);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, researchPage);
    // The expiry message; its parent is the message's holder.
    ENGINE_FIELD(engine::Handle<engine::Text>, expiredText);
    ENGINE_FIELD(engine::LocalizedString, missionExpiredLocalized);
    // The squared map radius around the fleet marker within which sector owners are shown.
    ENGINE_FIELD(std::int32_t, sensorRange, kBaseSensorRange);
    ENGINE_FIELD(engine::LocalizedString, pirateHuntLocalized);
    ENGINE_FIELD(engine::LocalizedString, defendLocalized);
    ENGINE_FIELD(engine::LocalizedString, interceptLocalized);
    ENGINE_FIELD(engine::LocalizedString, escortLocalized);
    // A success or failure message was given in this scene already.
    ENGINE_FIELD(bool, missionFailedOrCompletedAlready, false);

    // The scene's page manager, read by the mission kinds; found when the controller wakes.
    engine::Handle<PageManager> pageManager;

    // Success of a mission, told once a scene: the counters, the objectives, the message.
    engine::Routine MissionCompMessage(MissionInfos mission);
    // Failure of the sector's mission or of the escort, told once a scene.
    engine::Routine MissionFailMessage();
    // The story's pirate attack beaten.
    engine::Routine MissionCompMessageStory();

    // The researched ranges, by the bools of the save.
    static std::int32_t ResearchedSensorRange();
    static float ResearchedLinkDistance();

    void Awake() override;
    void Start() override;

private:
    engine::Routine AnnounceExpiries(std::vector<MissionInfos> expired);
    void EndExpiredEscort();
    const engine::LocalizedString& KindName(const std::string& kind) const;
    bool IsStoryAttackSector() const;
    void StageStoryAttack();
    engine::Routine PirateAttack();
    float SpawnPirate(engine::Vector2 gatheringPoint);
    enum class Dispatched { Nothing, Escort, Local };
    void DispatchSectorMissions();
    Dispatched Dispatch(const MissionInfos& mission);
    engine::Routine CheckStoryMissionCompletion();
    void WakeResearchPage();
    void ApplyLinkDistance();
    void CountCompletion(const MissionInfos& mission);
    void ShowResult(engine::GameObject* message);
};

}  // namespace fleet
