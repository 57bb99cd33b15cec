#pragma once
// One panel of the missions page: it shows its mission's kind by its look, and pressed, fills the
// page's information panel with the mission's target, jumps left, description, giver, reward and
// difficulty.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "game/galaxy/Mission.h"
#include "game/galaxy/MissionInfos.h"
#include "game/state/LocalizedTexts.h"

namespace fleet {

class CurrentMissions;

class MissionGetInfo : public engine::Component {
    ENGINE_COMPONENT(MissionGetInfo, engine::Component)
public:
    // Deadlines further off than this are not told.
    static constexpr std::int32_t kLongestToldDeadline = 100;

    ENGINE_FIELD(Mission, mission, Mission::Intercept);
    // The kind's name, taken from `mission` when the panel starts.
    ENGINE_FIELD(std::string, missionType);
    ENGINE_FIELD(engine::Asset<LocalizedTexts>, localizedTexts);
    ENGINE_FIELD(engine::LocalizedString, easy);
    ENGINE_FIELD(engine::LocalizedString, normal);
    ENGINE_FIELD(engine::LocalizedString, hard);

    // The mission shown, set when the panel is made.
    std::optional<MissionInfos> saveObject;
    // The page, found above the panel when it starts.
    engine::Handle<CurrentMissions> currentMissions;

    // Bound to the panel's button.
    void ShowMissionInfo();
    ENGINE_METHOD(ShowMissionInfo);

    void Start() override;

private:
    void ShowDifficulty(const CurrentMissions& page, const MissionInfos& shown) const;
};

}  // namespace fleet
