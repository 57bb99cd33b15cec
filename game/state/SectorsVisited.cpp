/*
 * Converts the play-time record to and from JSON. An absent list is written as null and an empty
 * one as an empty array, so the two stay distinct in the file and a read record can be written
 * back unchanged.
 */
#include "game/state/SectorsVisited.h"

namespace fleet {

SaveJson ToSaveJson(const SectorsVisited& record) {
    SaveJson j = SaveJson::object();
    if (record.sectorsVisited) {
        SaveJson list = SaveJson::array();
        for (const auto& item : *record.sectorsVisited) list.push_back(item);
        j["sectorsVisited"] = std::move(list);
    } else {
        j["sectorsVisited"] = nullptr;
    }
    j["totalTime"] = record.totalTime;
    return j;
}

SectorsVisited SectorsVisitedFromSaveJson(const SaveJson& value) {
    RequireObject(value, "");
    SaveReader read(value, "");
    SectorsVisited record;
    read.TextList("sectorsVisited", record.sectorsVisited);
    read.Single("totalTime", record.totalTime);
    return record;
}

}  // namespace fleet
