#include "game/galaxy/MissionInfos.h"

namespace fleet {

namespace {

SaveJson TextOrNull(const std::optional<std::string>& text) { return text ? SaveJson(*text) : SaveJson(nullptr); }

}  // namespace

SaveJson ToSaveJson(const MissionInfos& mission) {
    SaveJson j = SaveJson::object();
    j["missionLocation"] = TextOrNull(mission.missionLocation);
    j["completeBefore"] = mission.completeBefore;
    j["reward"] = mission.reward;
    j["difficulty"] = mission.difficulty;
    j["missionType"] = TextOrNull(mission.missionType);
    j["reputation"] = mission.reputation;
    j["faction"] = TextOrNull(mission.faction);
    j["oppositeFaction"] = TextOrNull(mission.oppositeFaction);
    return j;
}

MissionInfos MissionInfosFromSaveJson(const SaveJson& value, const std::string& where) {
    RequireObject(value, where);
    SaveReader read(value, where);
    MissionInfos mission;
    read.Text("missionLocation", mission.missionLocation);
    read.NonNegativeInt32("completeBefore", mission.completeBefore);
    read.NonNegativeInt32("reward", mission.reward);
    read.NonNegativeInt32("difficulty", mission.difficulty);
    read.Text("missionType", mission.missionType);
    read.NonNegativeInt32("reputation", mission.reputation);
    read.Text("faction", mission.faction);
    read.Text("oppositeFaction", mission.oppositeFaction);
    return mission;
}

}  // namespace fleet
