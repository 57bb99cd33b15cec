#pragma once
// The intercept mission of a sector: targets gathered around an enemy station.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace fleet {

class Intercept : public engine::Component {
    ENGINE_COMPONENT(Intercept, engine::Component)
public:
    // The targets still alive.
    ENGINE_FIELD(std::int32_t, enemyShipsCount, 0);

    void MissionCompleted();
    void MissionFailed();
};

}  // namespace fleet
