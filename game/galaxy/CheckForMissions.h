#pragma once
// The sector scene's mission controller.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/galaxy/DefenceMission.h"
#include "game/galaxy/Intercept.h"
#include "game/galaxy/PirateHunt.h"
#include "game/story/MainObjectives.h"

namespace fleet {

class CheckForMissions : public engine::Component {
    ENGINE_COMPONENT(CheckForMissions, engine::Component)
public:
    static inline engine::Handle<CheckForMissions> instance;

    ENGINE_FIELD(engine::Handle<MainObjectives>, mainObjectives);
    // The running mission's kind: "PirateHunt", "Defend", "Intercept" or "Escort".
    ENGINE_FIELD(std::string, missionType);
    // A pirate hunt runs in the sector.
    ENGINE_FIELD(bool, isPirateHuntMission, false);
    ENGINE_FIELD(engine::Handle<PirateHunt>, pirateHunt);
    ENGINE_FIELD(engine::Handle<DefenceMission>, defenceMission);
    ENGINE_FIELD(engine::Handle<Intercept>, intercept);
    // The objective line of the story's pirate attack.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, pirateAttackStoryObjective);

    // The story's completion message, shown for a while on game time.
    engine::Routine MissionCompMessageStory();

    void Awake() override;
};

}  // namespace fleet
