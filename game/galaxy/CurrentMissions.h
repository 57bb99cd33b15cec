#pragma once
// The missions page: one small panel per accepted mission, each in the look of its kind, at the
// place of the mission's position in the list; pressing a panel fills the shared information
// panel. With nothing to list, the page says where missions are found.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Text.h"
#include "game/galaxy/MissionInfos.h"

namespace fleet {

class CurrentMissions : public engine::Component {
    ENGINE_COMPONENT(CurrentMissions, engine::Component)
public:
    ENGINE_FIELD(engine::Handle<engine::GameObject>, pirateHuntPrefab);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, defendPrefab);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, interceptPrefab);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, escortPrefab);
    // The information panel's lines; each sits in a holder, its parent.
    ENGINE_FIELD(engine::Handle<engine::Text>, locationTxt);
    ENGINE_FIELD(engine::Handle<engine::Text>, completeBeforeTxt);
    ENGINE_FIELD(engine::Handle<engine::Text>, missionDescTxt);
    ENGINE_FIELD(engine::Handle<engine::Text>, rewardTxt);
    ENGINE_FIELD(engine::Handle<engine::Text>, missionFrom);
    ENGINE_FIELD(engine::Handle<engine::Text>, difficultyTxt);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, infoPanel);
    // The panels' parent; its first five children mark the five places.
    ENGINE_FIELD(engine::Handle<engine::Transform>, freelanceParentTra);
    // The panels of the last build.
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, allMissionPanels);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, clickSound);
    ENGINE_FIELD(engine::LocalizedString, pirateHuntDesc);
    ENGINE_FIELD(engine::LocalizedString, defendStationDesc);
    ENGINE_FIELD(engine::LocalizedString, interceptDesc);
    ENGINE_FIELD(engine::LocalizedString, escortDesc);
    ENGINE_FIELD(engine::LocalizedString, noActiveMissions);
    ENGINE_FIELD(engine::LocalizedString, station);
    ENGINE_FIELD(engine::LocalizedString, jobBoard);
    ENGINE_FIELD(engine::Handle<engine::Text>, noActiveMissionsTxt);
    ENGINE_FIELD(engine::LocalizedString, faction1Localized);
    ENGINE_FIELD(engine::LocalizedString, faction2Localized);
    ENGINE_FIELD(engine::LocalizedString, pirateLocalized);

    // Throws the panels away and lists the missions again; the job board calls it after each
    // acceptance, and the page's start builds the same way, so a list built before it stays single.
    void PopulateNewMissions();

    void Start() override;

private:
    void BuildList();
    const engine::GameObject* PanelTemplate(const MissionInfos& mission) const;
    void ShowHint(bool shown);
};

}  // namespace fleet
