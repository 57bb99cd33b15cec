/*
 * Readies the save's accepted missions as a scene wakes. Awake works in a fixed order: records
 * with impossible targets go first, then deadlines fall by the jumps just flown, and only then are
 * the targets listed, so the lists hold neither dropped nor expired missions. The jump count is a
 * static that outlives the scene and is cleared once spent. CurrentSectorMissions reads the save
 * again at each call, so it follows later changes.
 */
#include "game/galaxy/AllMissionInfos.h"

#include <set>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "game/galaxy/MapNodes.h"
#include "game/outfitting/BuyComponentButton.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GameResources.h"
#include "game/state/Helper.h"
#include "game/state/Saves.h"

namespace fleet {

static engine::ResetHook resetAllMissionInfosStatics([] {
    AllMissionInfos::instance.reset();
    AllMissionInfos::totalLastJumps = 0;
});

void AllMissionInfos::Awake() {
    // The tutorial leaves the instance unset, so callers must check it for null.
    if (engine::SceneManager::GetActiveScene().name() == kTutorialScene) return;
    instance = this;
    DropMissionsNoGameCouldMake();
    // A continue, a load or a new game starts afresh: no trip led into this scene.
    if (!GameResources::isFirstScene) CountDownDeadlines();
    // Cleared even when the countdown was skipped, or jumps from before a load would be charged to
    // the next trip.
    totalLastJumps = 0;
    ListMissionLocations();
    ShowDoubleClickOption();
}

// A save from elsewhere may hold missions the job boards never give; the map's nodes name the
// sectors a mission can lead to.
void AllMissionInfos::DropMissionsNoGameCouldMake() {
    std::set<std::string> sectors;
    if (const FirstMonoScript* anchor = FirstMonoScript::instance.get(); anchor && anchor->mapNodesParent)
        for (engine::Transform* node : anchor->mapNodesParent->transform().children())
            if (const auto* sector = node->gameObject().GetComponent<MapNodes>()) sectors.insert(sector->sectorName);
    // Without a map to look at, no target is taken for a stranger.
    if (sectors.empty()) engine::Log::Error("AllMissionInfos: no map nodes to check the missions' targets against");
    KeepValidMissions(Saves::allSaves.allMissions,
                      [&sectors](const std::string& name) { return sectors.empty() || sectors.contains(name); });
}

void AllMissionInfos::CountDownDeadlines() {
    auto& missions = Saves::allSaves.allMissions;
    // Runs from the newest back; erase returns the element after the gap, already visited, so the
    // next step lands on an unvisited one. With 2 jumps flown, missions at 1, 2 and 5 left become
    // -1, 0 and 3, and only the first expires.
    for (auto it = missions.end(); it != missions.begin();) {
        --it;
        it->completeBefore -= totalLastJumps;
        if (it->completeBefore >= 0) continue;
        expiredMissions.push_back(*it);
        it = missions.erase(it);
    }
}

void AllMissionInfos::ListMissionLocations() {
    for (const MissionInfos& mission : Saves::allSaves.allMissions)
        allMissionLocations.push_back(mission.missionLocation.value_or(""));
    allMissionLocationsNJobBoard.insert(allMissionLocationsNJobBoard.end(), allMissionLocations.begin(),
                                        allMissionLocations.end());
}

void AllMissionInfos::ShowDoubleClickOption() {
    if (!doubleClickToggle || !engine::Settings::HasKey(BuyComponentButton::kDoubleClickSetting)) return;
    // Set without notifying, so restoring the saved choice does not count as the player changing
    // it.
    doubleClickToggle->SetIsOnWithoutNotify(engine::Settings::GetInt(BuyComponentButton::kDoubleClickSetting) == 1);
}

std::optional<std::vector<MissionInfos>> AllMissionInfos::CurrentSectorMissions() const {
    const FirstMonoScript* anchor = FirstMonoScript::instance.get();
    const MapNodes* node = anchor ? anchor->currentMapNode.get() : nullptr;
    std::vector<MissionInfos> here;
    for (const MissionInfos& mission : Saves::allSaves.allMissions) {
        if (mission.completeBefore < 0) continue;
        // Without a current node this stays false and only escorts are gathered; a mission with no
        // location matches no sector.
        const bool inThisSector = node && mission.missionLocation == node->sectorName;
        if (inThisSector || mission.missionType == Helper::escortMission) here.push_back(mission);
    }
    if (here.empty()) return std::nullopt;
    return here;
}

}  // namespace fleet
