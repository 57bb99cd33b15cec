#pragma once
// The whole progress of a game: the store's four maps, the accepted missions, the stations' stock,
// when it was saved, the sectors left behind and the player's name for a manual slot. Members
// stand in the order of the file.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/galaxy/MissionInfos.h"
#include "game/state/DateTime.h"
#include "game/state/SaveJson.h"

namespace fleet {

struct AllSaves {
    std::map<std::string, std::string> strings;
    std::map<std::string, float> floats;
    std::map<std::string, std::int32_t> ints;
    // A set of flags: a key is present with true, or absent.
    std::map<std::string, bool> bools;
    std::vector<MissionInfos> allMissions;
    std::vector<std::string> shopModules;
    std::vector<std::string> shipShopPrefabs;
    DateTime dateTime;
    std::vector<std::string> sectorsVisited;
    std::string slotNameByUser;

    bool operator==(const AllSaves&) const = default;
};

SaveJson ToSaveJson(const AllSaves& record);
// Absent members keep their new-record values, unknown ones are ignored, maps and lists given as
// null read as empty; anything else of the wrong shape throws SaveFormatError.
AllSaves AllSavesFromSaveJson(const SaveJson& value);

}  // namespace fleet
