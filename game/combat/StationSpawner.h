#pragma once
// Makes the sector owner's station when the sector scene starts.
#include "engine/core/GameObject.h"

namespace fleet {

class StationSpawner : public engine::Component {
    ENGINE_COMPONENT(StationSpawner, engine::Component)
public:
    // The station made here, or nothing.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, station);
};

}  // namespace fleet
