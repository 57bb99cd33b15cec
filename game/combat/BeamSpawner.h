#pragma once
// The beam module: lights a beam at a ship or a missile. Its reach and counter are read by the
// turrets and the research page.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace fleet {

class BeamSpawner : public engine::Component {
    ENGINE_COMPONENT(BeamSpawner, engine::Component)
public:
    // Beam modules woken on the player's carriers.
    static inline std::int32_t playerBeamCount = 0;

    // Firing range in world units.
    ENGINE_FIELD(std::int32_t, range, 0);
};

}  // namespace fleet
