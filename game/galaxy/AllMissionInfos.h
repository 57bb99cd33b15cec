#pragma once
// The deadlines of the accepted missions, counted in jumps.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace fleet {

class AllMissionInfos : public engine::Component {
    ENGINE_COMPONENT(AllMissionInfos, engine::Component)
public:
    // Map nodes entered on the trip into this scene; the fleet marker raises it as it flies.
    static inline std::int32_t totalLastJumps = 0;
};

}  // namespace fleet
