/*
 * Turns the saved list of accepted missions into panels on the page. A rebuild first destroys the
 * panels of the last one, then walks the list, picks a template by the mission's kind, places a
 * clone at the marker with the mission's index and hands it the mission. The hint follows from
 * what was really built, so it also shows when the list holds nothing but missions that were
 * passed over.
 */
#include "game/galaxy/CurrentMissions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/galaxy/MissionGetInfo.h"
#include "game/state/Helper.h"
#include "game/state/Saves.h"

namespace fleet {

void CurrentMissions::Start() { PopulateNewMissions(); }

void CurrentMissions::PopulateNewMissions() {
    for (auto& panel : allMissionPanels)
        if (panel) engine::Destroy(panel.get());
    // Emptied before the build, because the hint afterwards tests this list and would otherwise
    // count dead handles as panels.
    allMissionPanels.clear();
    BuildList();
}

// A mission keeps the place of its position in the list, so one left out leaves a gap.
void CurrentMissions::BuildList() {
    if (!freelanceParentTra) {
        engine::Log::Error("CurrentMissions: freelanceParentTra is null");
        return;
    }
    const auto& missions = Saves::allSaves.allMissions;
    // The place markers come first; the panels made after them follow.
    const int places = std::min(freelanceParentTra->childCount(), static_cast<int>(kMaxAcceptedMissions));
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const MissionInfos& mission = missions[i];
        // The index still advances here: with completeBefore values 3, 0 and 2, panels stand at
        // places 0 and 2.
        if (mission.completeBefore < 1) continue;
        const engine::GameObject* look = PanelTemplate(mission);
        if (!look) continue;
        if (static_cast<int>(i) >= places) {
            engine::Log::Error("CurrentMissions: no place for mission " + std::to_string(i + 1));
            continue;
        }
        const engine::Vector3 place = freelanceParentTra->GetChild(static_cast<int>(i))->localPosition();
        engine::GameObject* panel = engine::Instantiate(*look, freelanceParentTra.get());
        allMissionPanels.emplace_back(panel);
        // The mission is handed over before SetActive, so whatever the activation triggers finds
        // it set.
        if (auto* info = panel->GetComponent<MissionGetInfo>()) info->saveObject = mission;
        panel->transform().SetLocalPosition(place);
        panel->SetActive(true);
    }
    ShowHint(allMissionPanels.empty());
}

// Null for an absent or unknown kind and for a template not set; the caller then skips the mission
// without a log line.
const engine::GameObject* CurrentMissions::PanelTemplate(const MissionInfos& mission) const {
    const std::string kind = mission.missionType.value_or("");
    if (kind == Helper::pirateHuntMission) return pirateHuntPrefab.get();
    if (kind == Helper::defendStationMission) return defendPrefab.get();
    if (kind == Helper::interceptMission) return interceptPrefab.get();
    if (kind == Helper::escortMission) return escortPrefab.get();
    return nullptr;
}

void CurrentMissions::ShowHint(bool shown) {
    if (!noActiveMissionsTxt) return;
    if (shown)
        noActiveMissionsTxt->text = noActiveMissions.GetLocalizedString() + "\n" + station.GetLocalizedString() + " > " +
                                    jobBoard.GetLocalizedString();
    noActiveMissionsTxt->gameObject().SetActive(shown);
}

}  // namespace fleet
