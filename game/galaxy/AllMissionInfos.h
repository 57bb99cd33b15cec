#pragma once
// The deadlines of the accepted missions, counted in jumps: when a sector scene wakes, the nodes
// the fleet entered on its way in come off every mission's jumps left, and the missions that have
// run out are set aside. It keeps the sectors that missions and offers already use, and tells
// which missions concern the current sector.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/galaxy/MissionInfos.h"

namespace fleet {

class AllMissionInfos : public engine::Component {
    ENGINE_COMPONENT(AllMissionInfos, engine::Component)
    // The mission controller reads the expired missions when it starts, the offers the sectors in
    // use; the records are put right before either looks.
    ENGINE_EXECUTION_ORDER(-600);

public:
    static inline engine::Handle<AllMissionInfos> instance;
    // Map nodes entered on the trip into this scene; the fleet marker raises it as it flies.
    static inline std::int32_t totalLastJumps = 0;

    // The target of every mission left after the countdown.
    ENGINE_FIELD(std::vector<std::string>, allMissionLocations);
    // Those, and the target of every offer on this scene's job board.
    ENGINE_FIELD(std::vector<std::string>, allMissionLocationsNJobBoard);
    // The module shop's option to buy and sell with a double press.
    ENGINE_FIELD(engine::Handle<engine::Toggle>, doubleClickToggle);

    // The missions that ran out as this scene woke, the latest accepted first.
    std::vector<MissionInfos> expiredMissions;

    // The missions whose target is this sector, and every escort, that have not run out, in the
    // order they were accepted; none when there is no such mission.
    std::optional<std::vector<MissionInfos>> CurrentSectorMissions() const;

    void Awake() override;

private:
    void DropMissionsNoGameCouldMake();
    void CountDownDeadlines();
    void ListMissionLocations();
    void ShowDoubleClickOption();
};

}  // namespace fleet
