/*
 * Puts marks on the map nodes, which are the children of this object. Visited marks are made once,
 * from Awake, out of the saved sector list. Mission and story marks are rebuilt from the saves in
 * OnEnable, in Start or on a call from outside, but only while isNewMissionAccepted is set; the
 * rebuild then clears that flag. Each rebuilt node is emptied before new marks go on, so marks do
 * not pile up.
 */
#include "game/galaxy/MarkMissionsMap.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/galaxy/MapNodes.h"
#include "game/interface/Tooltip.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Helper.h"
#include "game/state/Saves.h"

namespace fleet {
namespace {

const std::string kStoryAttackSectorKey = "PirateAttackSector";

// The sector the player is in counts as visited even when the saved list does not hold it yet.
bool WasVisited(const std::string& scene) {
    const auto& visited = Saves::allSaves.sectorsVisited;
    return scene == FirstMonoScript::activeSceneName || std::ranges::find(visited, scene) != visited.end();
}

}  // namespace

void MarkMissionsMap::Awake() {
    if (DoNotDestroy::instance) MarkVisitedSectors();
}

void MarkMissionsMap::OnEnable() { MarkMissionsOnMap(); }

void MarkMissionsMap::Start() { MarkMissionsOnMap(); }

void MarkMissionsMap::MarkVisitedSectors() {
    if (!sectorVisitedMark) {
        engine::Log::Error("MarkMissionsMap: sectorVisitedMark is null");
        return;
    }
    for (engine::Transform* node : transform().children())
        if (WasVisited(node->gameObject().name())) engine::Instantiate(*sectorVisitedMark, node)->SetActive(true);
}

void MarkMissionsMap::MarkMissionsOnMap() {
    // OnEnable comes before Start, so the first opening normally does the work there and Start
    // finds the flag cleared. Whoever changes the missions must set the flag again, or the old
    // marks stay.
    if (!isNewMissionAccepted) return;
    for (engine::Transform* node : transform().children()) MarkNode(*node);
    isNewMissionAccepted = false;
}

void MarkMissionsMap::MarkNode(engine::Transform& node) {
    engine::Transform* holder = node.childCount() > 0 ? node.GetChild(0) : nullptr;
    const MapNodes* sector = node.gameObject().GetComponent<MapNodes>();
    // A node without a first child or without MapNodes is passed over, and nothing on it is
    // cleared.
    if (!holder || !sector) return;
    for (engine::Transform* mark : holder->children()) engine::Destroy(&mark->gameObject());
    const auto& missions = Saves::allSaves.allMissions;
    // The first saved mission for the sector wins, so a node shows at most one freelance mark.
    // Missions match by the sector's display name, while the story mark below matches by the node
    // object's name. A mission with no location matches nothing.
    const auto mission = std::ranges::find_if(
        missions, [&](const MissionInfos& m) { return m.missionLocation && *m.missionLocation == sector->sectorName; });
    if (mission != missions.end() && freelanceMissionMark) {
        engine::GameObject* mark = engine::Instantiate(*freelanceMissionMark, holder);
        if (auto* tooltip = mark->GetComponent<Tooltip>()) tooltip->textContent = TooltipText(*mission);
        mark->SetActive(true);
    }
    if (Saves::GetString(kStoryAttackSectorKey) == node.gameObject().name() && storyMissionMark)
        engine::Instantiate(*storyMissionMark, holder)->SetActive(true);
}

std::string MarkMissionsMap::TooltipText(const MissionInfos& mission) const {
    return KindName(mission).GetLocalizedString() + "\n" + completeBeforeLocalized.GetLocalizedString() + ": " +
           std::to_string(mission.completeBefore) + " " + jumpsLocalized.GetLocalizedString();
}

const engine::LocalizedString& MarkMissionsMap::KindName(const MissionInfos& mission) const {
    // A missing type becomes an empty name, and a name that matches none of the three comparisons
    // is shown as an escort.
    const std::string kind = mission.missionType.value_or("");
    if (kind == Helper::pirateHuntMission) return pirateHuntLocalized;
    if (kind == Helper::defendStationMission) return defendLocalized;
    if (kind == Helper::interceptMission) return interceptLocalized;
    return escortLocalized;
}

}  // namespace fleet
