#pragma once
// One accepted mission, kept in the save record's list of missions. A text never set is null in the
// file, so the texts are optional.
#include <cstdint>
#include <optional>
#include <string>

#include "game/state/SaveJson.h"

namespace fleet {

struct MissionInfos {
    std::optional<std::string> missionLocation;  // the target sector's display name
    std::int32_t completeBefore = 0;             // jumps left
    std::int32_t reward = 0;
    std::int32_t difficulty = 0;                 // 1 to 3
    std::optional<std::string> missionType;      // one of the mission names of Helper
    std::int32_t reputation = 0;                 // equal to the difficulty
    std::optional<std::string> faction;          // the giving side
    std::optional<std::string> oppositeFaction;  // the side to fight; not set for an escort

    bool operator==(const MissionInfos&) const = default;
};

SaveJson ToSaveJson(const MissionInfos& mission);
// Throws SaveFormatError naming `where` when the value is not such a record; the counts are never
// negative in a file the game wrote.
MissionInfos MissionInfosFromSaveJson(const SaveJson& value, const std::string& where);

}  // namespace fleet
