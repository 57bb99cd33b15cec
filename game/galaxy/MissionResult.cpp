/*
 * Settles the end of a mission for the code that runs it. The functions remember nothing between
 * calls: paying twice pays double, so the caller has to make sure a mission ends once, as
 * PirateHunt does with its ended flag. Paying leaves the record in the save; taking it out is a
 * separate call.
 */
#include "game/galaxy/MissionResult.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/state/GameResources.h"
#include "game/state/Helper.h"
#include "game/state/PageManager.h"
#include "game/state/Reputation.h"
#include "game/state/Saves.h"

namespace fleet {

bool GameOverShown(const PageManager* pageManager) {
    return pageManager && pageManager->gameOverPage && pageManager->gameOverPage->activeInHierarchy();
}

void PayMissionReward(const MissionInfos& mission, Reputation* reputation, const std::string& side) {
    // Money and reputation are paid independently: a missing money counter is logged and the
    // reputation is still raised.
    if (GameResources* money = GameResources::instance.get()) money->ChangeMoney(static_cast<float>(mission.reward));
    else engine::Log::Error("MissionResult: no money to pay " + DescribeMission(mission));
    if (!reputation) {
        engine::Log::Error("MissionResult: no reputation to raise for " + DescribeMission(mission));
        return;
    }
    if (side == Helper::faction1) reputation->ChangeReputationF1(mission.reputation);
    else if (side == Helper::faction2) reputation->ChangeReputationF2(mission.reputation);
    else if (side == Helper::pirate) reputation->ChangeReputationPirate(mission.reputation);
    else engine::Log::Error("MissionResult: " + DescribeMission(mission) + " has no side to raise the reputation with");
}

// Two records never share a target, so the target and the kind name the record.
void RemoveMissionRecord(const MissionInfos& mission) {
    auto& missions = Saves::allSaves.allMissions;
    // Two fields are compared instead of the whole record, so a caller's copy whose other values,
    // such as the jumps left, differ from the save still finds it.
    const auto held = std::find_if(missions.begin(), missions.end(), [&mission](const MissionInfos& m) {
        return m.missionLocation == mission.missionLocation && m.missionType == mission.missionType;
    });
    if (held == missions.end()) return;
    missions.erase(held);
}

}  // namespace fleet
