#pragma once
// The escort mission: the fleet's fourth ship is a freighter of the giver to bring to a target
// sector. Won when the freighter reaches it; lost with the freighter or at a game over.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/galaxy/MissionInfos.h"

namespace fleet {

class CheckForMissions;

class Escort : public engine::Component {
    ENGINE_COMPONENT(Escort, engine::Component)
public:
    static inline const std::string kEscortOnKey = "EscortMissionIsOn";
    static inline const std::string kFreighterSlotKey = "SlotShip4Slot";
    // Game seconds between the arrival in the target sector and the result.
    static constexpr float kArrivalDelay = 2.0f;

    ENGINE_FIELD(engine::Handle<engine::GameObject>, missionObjective);
    engine::Handle<CheckForMissions> checkForMissions;
    // The accepted escort, given by the mission controller in every sector while it runs.
    std::optional<MissionInfos> saveObject;

    // The fleet is in the target sector: the result follows after the arrival delay.
    void MissionCompleted();
    // The freighter is lost or the game is over: the escort ends as failed.
    void MissionFailed();
    ENGINE_METHOD(MissionFailed);
    // Ends the escort: its store keys go, and the freighter leaves the fleet and its orders.
    void CompletedOrFailed();

    void Awake() override;

private:
    engine::Routine CheckArrival();
    void CountFreighterOut();
};

}  // namespace fleet
