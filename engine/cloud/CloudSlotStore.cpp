/*
 * Keeps each copy of a slot as a pair of files, raw bytes and JSON metadata, with paths built from
 * the folder, the stem and the copy asked for. SetDataFolder comes before the other calls, since
 * every path starts from the folder it sets. Reads tell a missing file, which gives an empty
 * value, from an unreadable one, which gives nothing. A conflicting copy is written beside the
 * main pair and later either moved over it or deleted.
 */
#include "engine/cloud/CloudSlotStore.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAccountFile = "account.json";
constexpr const char* kSignedInKey = "signedInBefore";
constexpr const char* kPlayedTimeKey = "playedTimeMs";
constexpr const char* kDescriptionKey = "description";
constexpr const char* kModifiedKey = "modifiedUnixMs";

// Writes through a temporary file renamed over the target; logs what went wrong.
bool WriteFile(const fs::path& path, std::string_view text) {
    std::string error;
    // The folder is made first, and the write is tried only if that worked, so the error text
    // belongs to the step that failed.
    if (Files::CreateDirectories(path.parent_path(), &error) && Files::WriteAllTextAtomic(path, text, &error))
        return true;
    Log::Error("CloudSaves: cannot write " + path.string() + ": " + error);
    return false;
}

std::optional<nlohmann::json> ReadJson(const fs::path& path) {
    auto text = Files::ReadAllText(path);
    if (!text) return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value instead of throwing;
    // valid JSON that is not an object is refused with it.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

// The type of each value is checked before it is read, since get throws on a mismatch. One missing
// or mistyped value rejects the whole metadata.
std::optional<SavedGameMetadata> MetadataFromJson(const nlohmann::json& json) {
    auto played = json.find(kPlayedTimeKey);
    auto description = json.find(kDescriptionKey);
    auto modified = json.find(kModifiedKey);
    if (played == json.end() || !played->is_number_integer()) return std::nullopt;
    if (description == json.end() || !description->is_string()) return std::nullopt;
    if (modified == json.end() || !modified->is_number_integer()) return std::nullopt;
    return SavedGameMetadata{played->get<std::int64_t>(), description->get<std::string>(),
                             modified->get<std::int64_t>()};
}

bool MoveFile(const fs::path& from, const fs::path& to) {
    std::string error;
    if (Files::Move(from, to, &error)) return true;
    Log::Error("CloudSaves: cannot move " + from.string() + " to " + to.string() + ": " + error);
    return false;
}

}  // namespace

void CloudSlotStore::SetDataFolder(const fs::path& dataFolder) {
    folder_ = dataFolder.empty() ? fs::path() : dataFolder / kFolderName;
    // An empty data folder leaves the store unconfigured, with nothing to clean up.
    if (folder_.empty()) return;
    for (const fs::path& stale : Files::RemoveStaleTemporaries(folder_))
        Log::Trace("CloudSaves: removed " + stale.filename().string() + ", left by a write that was cut short");
}

bool CloudSlotStore::SignedInBefore() const {
    auto json = ReadJson(folder_ / kAccountFile);
    if (!json) return false;
    auto flag = json->find(kSignedInKey);
    // The end test has to come first, because the iterator may not be dereferenced when the key is
    // absent.
    return flag != json->end() && flag->is_boolean() && flag->get<bool>();
}

bool CloudSlotStore::RememberSignIn() {
    return WriteFile(folder_ / kAccountFile, nlohmann::json{{kSignedInKey, true}}.dump());
}

bool CloudSlotStore::Exists(const std::string& stem, Copy copy) const {
    // A copy counts as present only with both of its files.
    return Files::Exists(DataPath(stem, copy)) && Files::Exists(MetadataPath(stem, copy));
}

std::optional<SavedGameMetadata> CloudSlotStore::ReadMetadata(const std::string& stem, Copy copy) const {
    const fs::path path = MetadataPath(stem, copy);
    // A missing file gives default metadata, whose modified time of 0 marks a slot never written.
    if (!Files::Exists(path)) return SavedGameMetadata{};
    auto json = ReadJson(path);
    return json ? MetadataFromJson(*json) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> CloudSlotStore::ReadData(const std::string& stem) const {
    const fs::path path = DataPath(stem, Copy::Main);
    if (!Files::Exists(path)) return std::vector<std::uint8_t>{};
    auto text = Files::ReadAllText(path);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

bool CloudSlotStore::Write(const std::string& stem, Copy copy, const std::vector<std::uint8_t>& bytes,
                           const SavedGameMetadata& metadata) {
    nlohmann::json json{{kPlayedTimeKey, metadata.playedTimeMs},
                        {kDescriptionKey, metadata.description},
                        {kModifiedKey, metadata.modifiedUnixMs}};
    // The view carries its length, so zero bytes inside the saved data do not cut it short.
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Data goes first: if it cannot be written, the metadata file is left as it was.
    return WriteFile(DataPath(stem, copy), data) && WriteFile(MetadataPath(stem, copy), json.dump());
}

bool CloudSlotStore::PromoteConflict(const std::string& stem) {
    return MoveFile(DataPath(stem, Copy::Conflict), DataPath(stem, Copy::Main)) &&
           MoveFile(MetadataPath(stem, Copy::Conflict), MetadataPath(stem, Copy::Main));
}

bool CloudSlotStore::DropConflict(const std::string& stem) {
    std::string error;
    // A file already absent is skipped, so a pair with only one file left can still be dropped.
    for (const fs::path& path : {DataPath(stem, Copy::Conflict), MetadataPath(stem, Copy::Conflict)}) {
        if (Files::Exists(path) && !Files::Delete(path, &error)) {
            Log::Error("CloudSaves: cannot remove " + path.string() + ": " + error);
            return false;
        }
    }
    return true;
}

fs::path CloudSlotStore::DataPath(const std::string& stem, Copy copy) const {
    // For the stem "manual-save-12" the main copy is "manual-save-12.dat" and the conflicting one
    // "manual-save-12.conflict.dat".
    return folder_ / (stem + (copy == Copy::Conflict ? ".conflict" : "") + ".dat");
}

fs::path CloudSlotStore::MetadataPath(const std::string& stem, Copy copy) const {
    return folder_ / (stem + (copy == Copy::Conflict ? ".conflict" : "") + ".json");
}

}  // namespace engine
