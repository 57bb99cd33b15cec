#pragma once
// One accepted mission, kept in the save record's list of missions. A text never set is null in the
// file, so the texts are optional.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/state/SaveJson.h"

namespace fleet {

// The missions a player may hold at once.
inline constexpr std::size_t kMaxAcceptedMissions = 5;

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

// "Intercept at Halden", for log lines.
std::string DescribeMission(const MissionInfos& mission);
std::string DescribeMission(const std::optional<MissionInfos>& mission);

SaveJson ToSaveJson(const MissionInfos& mission);
// Throws SaveFormatError naming `where` when the value is not such a record; the counts are never
// negative in a file the game wrote.
MissionInfos MissionInfosFromSaveJson(const SaveJson& value, const std::string& where);

// Keeps, in their order, the records that a game could have made: a kind of mission, a target
// that is a sector of the map, no target twice, one escort at most, five records at most. Each
// record dropped is logged.
void KeepValidMissions(std::vector<MissionInfos>& missions, const std::function<bool(const std::string&)>& isSector);

}  // namespace fleet
