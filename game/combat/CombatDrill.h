#pragma once
// Stands in for the weapons in the combat test scene: hits the listed ships on a timetable of
// game time, each hit a hull, shield and energy change in the name of an attacking side.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/combat/ShipController.h"

namespace fleet {

struct DrillHits {
    ENGINE_RECORD(DrillHits)
    ENGINE_FIELD(engine::Handle<ShipController>, ship);
    // Seconds after the drill starts of the first hit, and between hits.
    ENGINE_FIELD(float, at, 0.0f);
    ENGINE_FIELD(float, every, 1.0f);
    ENGINE_FIELD(std::int32_t, count, 1);
    ENGINE_FIELD(std::int32_t, hull, 0);
    ENGINE_FIELD(float, shield, 0.0f);
    ENGINE_FIELD(float, energy, 0.0f);
    ENGINE_FIELD(std::string, by);
};

class CombatDrill : public engine::Component {
    ENGINE_COMPONENT(CombatDrill, engine::Component)
public:
    ENGINE_FIELD(std::vector<DrillHits>, hits);

    void Start() override;

private:
    engine::Routine Run(DrillHits entry);
};

}  // namespace fleet
