#pragma once
// The files behind the local saved-games service: under <data folder>/CloudSaves/, per slot one
// data file and one JSON metadata file, plus a conflicting copy while one waits to be resolved,
// and the account file that remembers an earlier sign-in. Every write replaces its file atomically.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/cloud/CloudTypes.h"

namespace engine {

class CloudSlotStore {
public:
    static constexpr const char* kFolderName = "CloudSaves";

    void SetDataFolder(const std::filesystem::path& dataFolder);
    bool IsConfigured() const { return !folder_.empty(); }

    bool SignedInBefore() const;
    bool RememberSignIn();

    // Which copy of a slot a call means.
    enum class Copy { Main, Conflict };

    bool Exists(const std::string& stem, Copy copy) const;
    // Empty metadata for a slot never written; nothing when the file cannot be read.
    std::optional<SavedGameMetadata> ReadMetadata(const std::string& stem, Copy copy) const;
    // No bytes for a slot never written; nothing when the file cannot be read.
    std::optional<std::vector<std::uint8_t>> ReadData(const std::string& stem) const;
    bool Write(const std::string& stem, Copy copy, const std::vector<std::uint8_t>& bytes,
               const SavedGameMetadata& metadata);
    // The conflicting copy replaces the main one.
    bool PromoteConflict(const std::string& stem);
    bool DropConflict(const std::string& stem);

private:
    std::filesystem::path DataPath(const std::string& stem, Copy copy) const;
    std::filesystem::path MetadataPath(const std::string& stem, Copy copy) const;

    std::filesystem::path folder_;
};

}  // namespace engine
