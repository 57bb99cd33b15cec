/*
 * Turns a save record into a JSON object and reads it back, with the same ten keys in both
 * directions. Writing puts every member down, even an empty one; reading starts from a default
 * record and overwrites what the JSON holds. A member added to one function has to be added to the
 * other under the same key, or its value is lost at the next load.
 */
#include "game/state/AllSaves.h"

namespace fleet {

namespace {

template <class Map>
SaveJson MapToJson(const Map& map) {
    // Starting from an object makes an empty map come out as {} and not as null.
    SaveJson j = SaveJson::object();
    for (const auto& [key, value] : map) j[key] = value;
    return j;
}

SaveJson ListToJson(const std::vector<std::string>& list) {
    SaveJson j = SaveJson::array();
    for (const auto& item : list) j.push_back(item);
    return j;
}

}  // namespace

SaveJson ToSaveJson(const AllSaves& record) {
    SaveJson j = SaveJson::object();
    j["strings"] = MapToJson(record.strings);
    j["floats"] = MapToJson(record.floats);
    j["ints"] = MapToJson(record.ints);
    j["bools"] = MapToJson(record.bools);
    SaveJson missions = SaveJson::array();
    for (const auto& mission : record.allMissions) missions.push_back(ToSaveJson(mission));
    j["allMissions"] = std::move(missions);
    j["shopModules"] = ListToJson(record.shopModules);
    j["shipShopPrefabs"] = ListToJson(record.shipShopPrefabs);
    j["dateTime"] = record.dateTime.ToIsoString();
    j["sectorsVisited"] = ListToJson(record.sectorsVisited);
    j["slotNameByUser"] = record.slotNameByUser;
    return j;
}

AllSaves AllSavesFromSaveJson(const SaveJson& value) {
    RequireObject(value, "");
    SaveReader read(value, "");
    AllSaves record;
    read.TextMap("strings", record.strings);
    read.SingleMap("floats", record.floats);
    read.Int32Map("ints", record.ints);
    read.FlagMap("bools", record.bools);
    read.List("allMissions", [&](const SaveJson& item, const std::string& place) {
        record.allMissions.push_back(MissionInfosFromSaveJson(item, place));
    });
    read.TextList("shopModules", record.shopModules);
    read.TextList("shipShopPrefabs", record.shipShopPrefabs);
    // An absent or null date leaves the default of year 1. Text that does not parse throws, so the
    // caller gets no half-filled record.
    if (const SaveJson* date = read.Find("dateTime"); date && !date->is_null()) {
        auto parsed = DateTime::ParseIso(CheckedText(*date, "dateTime"));
        if (!parsed) throw SaveFormatError("dateTime is not a date");
        record.dateTime = *parsed;
    }
    read.TextList("sectorsVisited", record.sectorsVisited);
    read.Text("slotNameByUser", record.slotNameByUser);
    return record;
}

}  // namespace fleet
