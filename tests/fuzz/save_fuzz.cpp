// Feeds arbitrary bytes to the save file reader: a bad file must be refused with a SaveFormatError,
// never crash, and a file it accepts must write back to a text that reads as the same record. The
// accepted missions then pass the loader's check against the galaxy's sectors, which keeps only
// records a game could have made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/content/AssetPaths.h"
#include "engine/core/Log.h"
#include "game/galaxy/GalaxyTable.h"
#include "game/galaxy/Mission.h"
#include "game/galaxy/MissionInfos.h"
#include "game/state/AllSaves.h"
#include "game/state/SectorsVisited.h"

namespace {

template <class Record, class Read>
void CheckRoundTrip(const fleet::SaveJson& tree, Read read) {
    Record record;
    try {
        record = read(tree);
    } catch (const fleet::SaveFormatError&) {
        return;
    }
    if (read(fleet::ParseSaveJson(fleet::WriteSaveJson(ToSaveJson(record)))) != record) std::abort();
}

const std::set<std::string>& SectorNames() {
    static const std::set<std::string> names = [] {
        const auto file = engine::AssetPaths::Find(std::string(fleet::GalaxyTable::kAssetPath));
        const auto table = file ? fleet::GalaxyTable::Load(*file) : std::nullopt;
        if (!table) std::abort();
        std::set<std::string> found;
        for (const fleet::SectorRow& row : table->Rows()) found.insert(row.sectorName);
        return found;
    }();
    return names;
}

// What the check keeps is in the order given, and within the rules.
void CheckKeptMissions(const std::vector<fleet::MissionInfos>& given) {
    std::vector<fleet::MissionInfos> kept = given;
    fleet::KeepValidMissions(kept, [](const std::string& name) { return SectorNames().contains(name); });
    if (kept.size() > fleet::kMaxAcceptedMissions) std::abort();
    std::set<std::string> targets;
    int escorts = 0;
    std::size_t next = 0;
    for (const fleet::MissionInfos& mission : kept) {
        while (next < given.size() && given[next] != mission) ++next;
        if (next++ == given.size()) std::abort();
        if (!mission.missionType || !fleet::MissionOfName(*mission.missionType)) std::abort();
        if (!mission.missionLocation || !SectorNames().contains(*mission.missionLocation)) std::abort();
        if (!targets.insert(*mission.missionLocation).second) std::abort();
        escorts += *mission.missionType == fleet::Helper::escortMission ? 1 : 0;
    }
    if (escorts > 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetStderrEnabled(false), !SectorNames().empty());
    (void)quiet;
    fleet::SaveJson tree;
    try {
        tree = fleet::ParseSaveJson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const fleet::SaveFormatError&) {
        return 0;
    }
    CheckRoundTrip<fleet::AllSaves>(tree, fleet::AllSavesFromSaveJson);
    CheckRoundTrip<fleet::SectorsVisited>(tree, fleet::SectorsVisitedFromSaveJson);
    try {
        CheckKeptMissions(fleet::AllSavesFromSaveJson(tree).allMissions);
    } catch (const fleet::SaveFormatError&) {
    }
    return 0;
}
