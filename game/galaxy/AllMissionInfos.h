#pragma once
// The deadlines of the accepted missions, counted in jumps: when a sector scene wakes, the nodes
// the fleet entered on its way in come off every mission's jumps left, and the missions that have
// run out are set aside.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/galaxy/MissionInfos.h"

namespace fleet {

class AllMissionInfos : public engine::Component {
    ENGINE_COMPONENT(AllMissionInfos, engine::Component)
public:
    static inline engine::Handle<AllMissionInfos> instance;
    // Map nodes entered on the trip into this scene; the fleet marker raises it as it flies.
    static inline std::int32_t totalLastJumps = 0;

    // The missions that ran out as this scene woke, the latest accepted first.
    std::vector<MissionInfos> expiredMissions;

    void Awake() override;

private:
    void CountDownDeadlines();
};

}  // namespace fleet
