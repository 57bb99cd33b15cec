#include "engine/cloud/CloudSlotStore.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAccountFile = "account.json";
constexpr const char* kSignedInKey = "signedInBefore";
constexpr const char* kPlayedTimeKey = "playedTimeMs";
constexpr const char* kDescriptionKey = "description";
constexpr const char* kModifiedKey = "modifiedUnixMs";

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Written beside the target and renamed over it, so a reader sees the old file or the new one.
bool WriteAtomically(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            fs::remove(temporary, ec);
            Log::Error("CloudSaves: cannot write " + temporary.string());
            return false;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        Log::Error("CloudSaves: cannot replace " + path.string());
        return false;
    }
    return true;
}

std::optional<nlohmann::json> ReadJson(const fs::path& path) {
    auto bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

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

bool Move(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) Log::Error("CloudSaves: cannot move " + from.string() + " to " + to.string());
    return !ec;
}

}  // namespace

void CloudSlotStore::SetDataFolder(const fs::path& dataFolder) {
    folder_ = dataFolder.empty() ? fs::path() : dataFolder / kFolderName;
}

bool CloudSlotStore::SignedInBefore() const {
    auto json = ReadJson(folder_ / kAccountFile);
    if (!json) return false;
    auto flag = json->find(kSignedInKey);
    return flag != json->end() && flag->is_boolean() && flag->get<bool>();
}

bool CloudSlotStore::RememberSignIn() {
    return WriteAtomically(folder_ / kAccountFile, nlohmann::json{{kSignedInKey, true}}.dump());
}

bool CloudSlotStore::Exists(const std::string& stem, Copy copy) const {
    std::error_code ec;
    return fs::exists(DataPath(stem, copy), ec) && fs::exists(MetadataPath(stem, copy), ec);
}

std::optional<SavedGameMetadata> CloudSlotStore::ReadMetadata(const std::string& stem, Copy copy) const {
    const fs::path path = MetadataPath(stem, copy);
    std::error_code ec;
    if (!fs::exists(path, ec)) return SavedGameMetadata{};
    auto json = ReadJson(path);
    return json ? MetadataFromJson(*json) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> CloudSlotStore::ReadData(const std::string& stem) const {
    const fs::path path = DataPath(stem, Copy::Main);
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::vector<std::uint8_t>{};
    return ReadFile(path);
}

bool CloudSlotStore::Write(const std::string& stem, Copy copy, const std::vector<std::uint8_t>& bytes,
                           const SavedGameMetadata& metadata) {
    nlohmann::json json{{kPlayedTimeKey, metadata.playedTimeMs},
                        {kDescriptionKey, metadata.description},
                        {kModifiedKey, metadata.modifiedUnixMs}};
    return WriteAtomically(DataPath(stem, copy), std::string(bytes.begin(), bytes.end())) &&
           WriteAtomically(MetadataPath(stem, copy), json.dump());
}

bool CloudSlotStore::PromoteConflict(const std::string& stem) {
    return Move(DataPath(stem, Copy::Conflict), DataPath(stem, Copy::Main)) &&
           Move(MetadataPath(stem, Copy::Conflict), MetadataPath(stem, Copy::Main));
}

bool CloudSlotStore::DropConflict(const std::string& stem) {
    std::error_code dataError;
    std::error_code metadataError;
    fs::remove(DataPath(stem, Copy::Conflict), dataError);
    fs::remove(MetadataPath(stem, Copy::Conflict), metadataError);
    if (!dataError && !metadataError) return true;
    Log::Error("CloudSaves: cannot remove the conflicting copy of " + stem);
    return false;
}

fs::path CloudSlotStore::DataPath(const std::string& stem, Copy copy) const {
    return folder_ / (stem + (copy == Copy::Conflict ? ".conflict" : "") + ".dat");
}

fs::path CloudSlotStore::MetadataPath(const std::string& stem, Copy copy) const {
    return folder_ / (stem + (copy == Copy::Conflict ? ".conflict" : "") + ".json");
}

}  // namespace engine
