#pragma once
// The escort mission of a sector: the fleet's fourth ship is a freighter to bring through.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/galaxy/MissionInfos.h"

namespace fleet {

class Escort : public engine::Component {
    ENGINE_COMPONENT(Escort, engine::Component)
public:
    static inline const std::string kEscortOnKey = "EscortMissionIsOn";
    static inline const std::string kFreighterSlotKey = "SlotShip4Slot";

    // The accepted escort, given by the mission controller in every sector while it runs.
    std::optional<MissionInfos> saveObject;

    // The freighter has reached its target sector.
    void MissionCompleted();
    // The freighter is lost or the time is up: the escort ends as failed.
    void MissionFailed();
    ENGINE_METHOD(MissionFailed);
    // Ends the escort: its store keys go, and the freighter leaves the fleet and its orders.
    void CompletedOrFailed();
};

}  // namespace fleet
