#pragma once
// The escort mission of a sector: the fleet's fourth ship is a freighter to bring through.
#include "engine/core/GameObject.h"

namespace fleet {

class Escort : public engine::Component {
    ENGINE_COMPONENT(Escort, engine::Component)
public:
    // The freighter is lost or the time is up: the escort ends as failed.
    void MissionFailed();
    ENGINE_METHOD(MissionFailed);
};

}  // namespace fleet
