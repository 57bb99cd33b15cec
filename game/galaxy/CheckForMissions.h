#pragma once
// The sector scene's mission controller.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/galaxy/DefenceMission.h"
#include "game/galaxy/Escort.h"
#include "game/galaxy/Intercept.h"
#include "game/galaxy/PirateHunt.h"
#include "game/story/MainObjectives.h"

namespace fleet {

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

    static inline engine::Handle<CheckForMissions> instance;

    ENGINE_FIELD(engine::Handle<MainObjectives>, mainObjectives);
    // The running mission's kind: "PirateHunt", "Defend", "Intercept" or "Escort".
    ENGINE_FIELD(std::string, missionType);
    // A pirate hunt runs in the sector.
    ENGINE_FIELD(bool, isPirateHuntMission, false);
    ENGINE_FIELD(engine::Handle<PirateHunt>, pirateHunt);
    ENGINE_FIELD(engine::Handle<DefenceMission>, defenceMission);
    ENGINE_FIELD(engine::Handle<Intercept>, intercept);
    ENGINE_FIELD(engine::Handle<Escort>, escort);
    // The objective line of the story's pirate attack.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, pirateAttackStoryObjective);
    // The squared map radius around the fleet marker within which sector owners are shown.
    ENGINE_FIELD(std::int32_t, sensorRange, kBaseSensorRange);

    // The story's completion message, shown for a while on game time.
    engine::Routine MissionCompMessageStory();

    void Awake() override;
    void Start() override;

private:
    static std::int32_t ResearchedSensorRange();
    static float ResearchedLinkDistance();
    void ApplyLinkDistance();
};

}  // namespace fleet
