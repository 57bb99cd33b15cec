#pragma once
// Saved games in named cloud slots, offered by the cloud service only while the player is signed
// in. Of two conflicting copies of a slot (a commit through a handle opened before the slot last
// changed), opening the slot keeps the one with the longer played time.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cloud/CloudTypes.h"

namespace engine {

class CloudSaveService;

class SavedGamesClient {
public:
    explicit SavedGamesClient(CloudSaveService& service) : service_(service) {}
    SavedGamesClient(const SavedGamesClient&) = delete;
    SavedGamesClient& operator=(const SavedGamesClient&) = delete;

    void Open(std::string_view slotName, OpenCallback onDone);
    void Read(SavedGameHandle handle, ReadCallback onDone);
    // Writes the bytes with the played time and description, and closes the handle.
    void Commit(SavedGameHandle handle, std::vector<std::uint8_t> bytes, std::int64_t playedTimeMs,
                std::string description, CommitCallback onDone);

private:
    struct OpenGame {
        std::string stem;
        std::uint64_t version;  // the slot's version when it was opened
    };

    OpenResult OpenNow(const std::string& stem);
    ReadResult ReadNow(SavedGameHandle handle);
    CloudStatus CommitNow(SavedGameHandle handle, const std::vector<std::uint8_t>& bytes,
                          SavedGameMetadata metadata);
    bool ResolveConflict(const std::string& stem);
    CloudStatus KeepAsConflict(const std::string& stem, const std::vector<std::uint8_t>& bytes,
                               const SavedGameMetadata& metadata);

    CloudSaveService& service_;  // owns this client
    std::map<std::uint64_t, OpenGame> open_;
    std::map<std::string, std::uint64_t> versions_;
    std::uint64_t lastHandle_ = 0;
};

}  // namespace engine
