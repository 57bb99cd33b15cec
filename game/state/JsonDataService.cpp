/*
 * Saves records as JSON text under the persistent data folder and loads them back. Both SaveData
 * overloads go through SaveRecord, which turns a failed conversion or write into a logged false;
 * both Load overloads go through LoadRecord, which logs and throws. An AllSaves record then has
 * its bounded numbers forced into range before the caller gets it, while a SectorsVisited record
 * is passed on as parsed.
 */
#include "game/state/JsonDataService.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "game/sector/Waypoints.h"
#include "game/state/Reputation.h"

namespace fleet {

namespace {

// Stands where a stack trace would: which operation failed on which file.
std::string Context(const char* operation, const std::filesystem::path& full) {
    return std::string("at JsonDataService.") + operation + "(" + full.string() + ")";
}

template <class T>
bool SaveRecord(const std::string& relativePath, const T& data) {
    auto full = JsonDataService::FullPath(relativePath);
    std::string error;
    // Conversion to text can throw, and the write can fail without throwing; both end in the same
    // log line and false.
    try {
        if (engine::Files::WriteAllTextAtomic(full, WriteSaveJson(ToSaveJson(data)), &error)) return true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    engine::Log::Error("Unable to save data due to: " + error + " " + Context("SaveData", full));
    return false;
}

template <class T, class Convert>
void LoadRecord(const std::string& relativePath, T& out, Convert convert) {
    auto full = JsonDataService::FullPath(relativePath);
    // Tested before reading so that an absent file gets its own error type, which callers can tell
    // from a damaged one.
    if (!engine::Files::IsRegularFile(full)) {
        engine::Log::Error("Cannot load file at " + full.string() + ". file doeas not exist");
        throw FileNotFoundError(" " + full.string() + " does not exist");
    }
    try {
        // The right side is finished before the assignment, so a failed read or parse leaves `out`
        // as it was.
        out = convert(ParseSaveJson(JsonDataService::ReadSaveText(full)));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(" failed to load data due to: ") + e.what() + " " + Context("LoadData", full));
        // Rethrows the original exception object, so a DataLoadError or a parse error keeps its
        // type.
        throw;
    }
}

// The bounds of stored numbers, applied as a save is read, so that nothing computed from a stored
// value can overflow (a reputation of -2147483648 overflowed the bribe). Money and formation
// offsets are bounded far beyond what a game reaches.
constexpr float kMoneyLimit = 1e9f;
constexpr float kFormationOffsetLimit = 100.0f;

template <class T>
void KeepWithin(std::map<std::string, T>& values, const std::string& key, T low, T high,
                const std::filesystem::path& full) {
    auto it = values.find(key);
    // A missing key stays missing; no default is written.
    if (it == values.end() || (it->second >= low && it->second <= high)) return;
    const T kept = std::clamp(it->second, low, high);
    engine::Log::Warning("JsonDataService: " + key + " of " + full.string() + " is outside " + std::to_string(low) +
                         ".." + std::to_string(high) + "; it is read as " + std::to_string(kept));
    // Changes the record in memory only: a stored Money of 5e9 becomes 1e9 here, and the file
    // keeps its text.
    it->second = kept;
}

void KeepStoredValuesInRange(AllSaves& record, const std::filesystem::path& full) {
    for (const std::string* key : {&Reputation::faction1Key, &Reputation::faction2Key, &Reputation::pirateKey})
        KeepWithin(record.ints, *key, Reputation::kLowest, Reputation::kHighest, full);
    KeepWithin(record.floats, std::string("Money"), -kMoneyLimit, kMoneyLimit, full);
    // Slots are numbered from 1 up to and including kSlotCount, and each has an X and a Y offset.
    for (int slot = 1; slot <= Waypoints::kSlotCount; ++slot)
        for (const std::string& key : {Waypoints::OffsetKeyX(slot), Waypoints::OffsetKeyY(slot)})
            KeepWithin(record.floats, key, -kFormationOffsetLimit, kFormationOffsetLimit, full);
}

}  // namespace

std::filesystem::path JsonDataService::FullPath(const std::string& RelativePath) {
    return engine::Paths::PersistentDataPath() / RelativePath;
}

std::string JsonDataService::ReadSaveText(const std::filesystem::path& full) {
    std::error_code ec;
    auto size = std::filesystem::file_size(full, ec);
    // Checked first, so an oversized file is refused without being read. When the size cannot be
    // had, the read below decides.
    if (!ec && size > kMaxSaveFileBytes)
        throw DataLoadError("the file holds " + std::to_string(size) + " bytes, more than the " +
                            std::to_string(kMaxSaveFileBytes) + " a save may hold");
    std::string error;
    auto text = engine::Files::ReadAllText(full, &error);
    if (!text) throw DataLoadError(error);
    return std::move(*text);
}

bool JsonDataService::SaveData(const std::string& RelativePath, const AllSaves& Data, bool) {
    return SaveRecord(RelativePath, Data);
}

bool JsonDataService::SaveData(const std::string& RelativePath, const SectorsVisited& Data, bool) {
    return SaveRecord(RelativePath, Data);
}

void JsonDataService::Load(const std::string& RelativePath, bool, AllSaves& out) {
    LoadRecord(RelativePath, out, AllSavesFromSaveJson);
    // Reached only after a successful load, since LoadRecord throws otherwise.
    KeepStoredValuesInRange(out, FullPath(RelativePath));
}

void JsonDataService::Load(const std::string& RelativePath, bool, SectorsVisited& out) {
    LoadRecord(RelativePath, out, SectorsVisitedFromSaveJson);
}

}  // namespace fleet
