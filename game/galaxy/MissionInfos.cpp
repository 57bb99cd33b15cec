/*
 * Turns a mission record into save JSON and back, words it for log lines, and sifts a list of
 * records. Reading looks at one record by itself. Whether the records fit together and fit the map
 * is decided by KeepValidMissions, which takes the sector test from its caller and so needs no
 * knowledge of the map.
 */
#include "game/galaxy/MissionInfos.h"

#include <set>

#include "engine/core/Log.h"
#include "game/galaxy/Mission.h"

namespace fleet {

namespace {

// An empty text is still written as a string; null stands for a text never set, so the two stay
// apart in the file.
SaveJson TextOrNull(const std::optional<std::string>& text) { return text ? SaveJson(*text) : SaveJson(nullptr); }


}  // namespace

std::string DescribeMission(const MissionInfos& mission) {
    return mission.missionType.value_or("(no kind)") + " at " + mission.missionLocation.value_or("(no sector)");
}

std::string DescribeMission(const std::optional<MissionInfos>& mission) {
    return mission ? DescribeMission(*mission) : "a mission without its record";
}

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

void KeepValidMissions(std::vector<MissionInfos>& missions, const std::function<bool(const std::string&)>& isSector) {
    std::vector<MissionInfos> kept;
    std::set<std::string> locations;
    bool escortKept = false;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const MissionInfos& mission = missions[i];
        const std::optional<Mission> kind = mission.missionType ? MissionOfName(*mission.missionType) : std::nullopt;
        const char* fault = nullptr;
        // The order matters: the kind is tested before it is dereferenced and the target before it
        // is looked up, and the first test that fails gives the logged reason.
        if (!kind) fault = "its kind is none of the missions";
        else if (!mission.missionLocation || !isSector(*mission.missionLocation)) fault = "its target is no sector of the map";
        else if (locations.contains(*mission.missionLocation)) fault = "an earlier mission has the same target";
        else if (*kind == Mission::Escort && escortKept) fault = "an earlier mission is an escort";
        else if (kept.size() >= kMaxAcceptedMissions) fault = "five missions are held already";
        if (fault) {
            engine::Log::Warning("MissionInfos: mission " + std::to_string(i) + " (" + DescribeMission(mission) + ") dropped: " + fault);
            continue;
        }
        // Reached by kept records alone, so a dropped one blocks nothing: after an escort to A, a
        // second escort to B is dropped, yet a later intercept at B is kept. Of six valid records
        // the first five stay.
        locations.insert(*mission.missionLocation);
        escortKept = escortKept || *kind == Mission::Escort;
        kept.push_back(mission);
    }
    missions = std::move(kept);
}

}  // namespace fleet
