#pragma once
// The marks on the galaxy map's nodes: one on every sector visited, a mission mark with a tooltip
// on the target of each accepted mission, and the story's mark on the sector of the pirate attack.
// It sits on the nodes' parent; a node's first child holds its mission and story marks. The
// visited marks are made once a scene; the others are made again only after something changed.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "game/galaxy/MissionInfos.h"

namespace fleet {

class MarkMissionsMap : public engine::Component {
    ENGINE_COMPONENT(MarkMissionsMap, engine::Component)
public:
    ENGINE_FIELD(engine::Handle<engine::GameObject>, freelanceMissionMark);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, storyMissionMark);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, sectorVisitedMark);
    // The mission and story marks are to be made again.
    ENGINE_FIELD(bool, isNewMissionAccepted, true);
    ENGINE_FIELD(engine::LocalizedString, pirateHuntLocalized);
    ENGINE_FIELD(engine::LocalizedString, defendLocalized);
    ENGINE_FIELD(engine::LocalizedString, interceptLocalized);
    ENGINE_FIELD(engine::LocalizedString, escortLocalized);
    ENGINE_FIELD(engine::LocalizedString, completeBeforeLocalized);
    ENGINE_FIELD(engine::LocalizedString, jumpsLocalized);

    // Makes the mission and story marks again when an acceptance or a result asked for it.
    void MarkMissionsOnMap();
    ENGINE_METHOD(MarkMissionsOnMap);
    // "Defend\nDeadline: 16 jumps": the mission mark's tooltip.
    std::string TooltipText(const MissionInfos& mission) const;

    void Awake() override;
    // The map page opening shows the marks as they stand.
    void OnEnable() override;
    void Start() override;

private:
    void MarkVisitedSectors();
    void MarkNode(engine::Transform& node);
    const engine::LocalizedString& KindName(const MissionInfos& mission) const;
};

}  // namespace fleet
