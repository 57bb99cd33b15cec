#pragma once
// The four kinds of mission, as the job board's cards and the missions page's panels carry them;
// records and every comparison use the kinds' names of Helper.
#include <optional>
#include <string>

#include "engine/core/Fields.h"
#include "game/state/Helper.h"

namespace fleet {

ENGINE_ENUM(Mission, Intercept, Escort, Defend, PirateHunt)

inline const std::string& MissionName(Mission mission) {
    switch (mission) {
        case Mission::Intercept: return Helper::interceptMission;
        case Mission::Escort: return Helper::escortMission;
        case Mission::Defend: return Helper::defendStationMission;
        case Mission::PirateHunt: return Helper::pirateHuntMission;
    }
    return Helper::interceptMission;
}

// The kind of a record's name; none for a name that is no kind.
inline std::optional<Mission> MissionOfName(const std::string& name) {
    for (Mission m : {Mission::Intercept, Mission::Escort, Mission::Defend, Mission::PirateHunt})
        if (MissionName(m) == name) return m;
    return std::nullopt;
}

}  // namespace fleet
