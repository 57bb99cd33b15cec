/*
 * Queues each request with the service and does its file work only when the queued answer runs, in
 * OpenNow, ReadNow or CommitNow. An opening records the slot's version under a new handle, and a
 * commit compares that with the current version to see whether the slot changed in between. An
 * outdated commit is stored as a conflicting copy, which the next opening resolves before it reads
 * the slot. Versions are counted in memory, from 0 for a slot not seen before.
 */
#include "engine/cloud/SavedGamesClient.h"

#include <chrono>
#include <utility>

#include "engine/cloud/CloudSaveService.h"
#include "engine/cloud/CloudSlotNames.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Copy = CloudSlotStore::Copy;

std::int64_t NowUnixMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void SavedGamesClient::Open(std::string_view slotName, OpenCallback onDone) {
    // The name is turned into an owned stem at once, because the view may no longer be valid when
    // the queued answer runs.
    std::optional<std::string> stem = CloudSlotFileStem(slotName);
    if (!stem) {
        Log::Error("CloudSaves: refused unknown slot name \"" + std::string(slotName) + "\"");
        service_.Post([onDone = std::move(onDone)] {
            if (onDone) onDone(OpenResult{CloudStatus::InvalidName, {}, {}});
        });
        return;
    }
    service_.Post([this, stem = std::move(*stem), onDone = std::move(onDone)] {
        OpenResult result = OpenNow(stem);
        if (onDone) onDone(result);
    });
}

void SavedGamesClient::Read(SavedGameHandle handle, ReadCallback onDone) {
    service_.Post([this, handle, onDone = std::move(onDone)] {
        ReadResult result = ReadNow(handle);
        if (onDone) onDone(result);
    });
}

void SavedGamesClient::Commit(SavedGameHandle handle, std::vector<std::uint8_t> bytes,
                              std::int64_t playedTimeMs, std::string description,
                              CommitCallback onDone) {
    // The modified time starts at 0 and is filled in by CommitNow, so it tells when the commit
    // ran, not when it was asked for.
    service_.Post([this, handle, bytes = std::move(bytes),
                   metadata = SavedGameMetadata{playedTimeMs, std::move(description), 0},
                   onDone = std::move(onDone)] {
        CloudStatus status = CommitNow(handle, bytes, metadata);
        if (onDone) onDone(status);
    });
}

OpenResult SavedGamesClient::OpenNow(const std::string& stem) {
    if (service_.Fails(CloudOperation::Open)) return {CloudStatus::Failed, {}, {}};
    // This precedes the metadata read, so the caller is given the metadata of the copy that won.
    if (!ResolveConflict(stem)) return {CloudStatus::Failed, {}, {}};
    std::optional<SavedGameMetadata> metadata = service_.Store().ReadMetadata(stem, Copy::Main);
    if (!metadata) {
        Log::Error("CloudSaves: cannot read the metadata of " + stem);
        return {CloudStatus::Failed, {}, {}};
    }
    // Counting up before use makes the first id 1; 0 stays reserved for the empty handle.
    SavedGameHandle handle{++lastHandle_};
    open_[handle.id] = OpenGame{stem, versions_[stem]};
    return {CloudStatus::Success, handle, *metadata};
}

ReadResult SavedGamesClient::ReadNow(SavedGameHandle handle) {
    auto game = open_.find(handle.id);
    if (game == open_.end()) {
        Log::Error("CloudSaves: read through a saved game that is not open");
        return {CloudStatus::InvalidHandle, {}};
    }
    if (service_.Fails(CloudOperation::Read)) return {CloudStatus::Failed, {}};
    std::optional<std::vector<std::uint8_t>> bytes = service_.Store().ReadData(game->second.stem);
    if (!bytes) {
        Log::Error("CloudSaves: cannot read the data of " + game->second.stem);
        return {CloudStatus::Failed, {}};
    }
    return {CloudStatus::Success, std::move(*bytes)};
}

CloudStatus SavedGamesClient::CommitNow(SavedGameHandle handle, const std::vector<std::uint8_t>& bytes,
                                        SavedGameMetadata metadata) {
    auto found = open_.find(handle.id);
    if (found == open_.end()) {
        Log::Error("CloudSaves: commit through a saved game that is not open");
        return CloudStatus::InvalidHandle;
    }
    // The entry is copied because erasing it ends its lifetime. Erasing before the checks below
    // closes the handle even when the commit fails, so another try needs a new opening.
    const OpenGame game = found->second;
    open_.erase(found);
    if (service_.Fails(CloudOperation::Commit)) return CloudStatus::Failed;

    metadata.modifiedUnixMs = NowUnixMs();
    // If two handles are opened at version 0 and the first commits, the slot moves to version 1;
    // the second still holds 0, so its bytes go to the conflicting copy.
    if (game.version != versions_[game.stem]) return KeepAsConflict(game.stem, bytes, metadata);
    if (!service_.Store().Write(game.stem, Copy::Main, bytes, metadata)) return CloudStatus::Failed;
    // Only a successful write counts as a change; a failed one does not make other open handles
    // outdated.
    ++versions_[game.stem];
    return CloudStatus::Success;
}

// A commit made on an outdated opening is kept beside the slot until the slot is opened again.
// Of two such copies only the one with the longer played time is worth keeping.
CloudStatus SavedGamesClient::KeepAsConflict(const std::string& stem, const std::vector<std::uint8_t>& bytes,
                                             const SavedGameMetadata& metadata) {
    CloudSlotStore& store = service_.Store();
    if (store.Exists(stem, Copy::Conflict)) {
        std::optional<SavedGameMetadata> waiting = store.ReadMetadata(stem, Copy::Conflict);
        // On equal played times the waiting copy stays, and the commit reports success although
        // its bytes are not kept. A waiting copy with unreadable metadata is overwritten.
        if (waiting && waiting->playedTimeMs >= metadata.playedTimeMs) return CloudStatus::Success;
    }
    return store.Write(stem, Copy::Conflict, bytes, metadata) ? CloudStatus::Success : CloudStatus::Failed;
}

// On equal played times the copy already in the slot stays.
bool SavedGamesClient::ResolveConflict(const std::string& stem) {
    CloudSlotStore& store = service_.Store();
    if (!store.Exists(stem, Copy::Conflict)) return true;
    std::optional<SavedGameMetadata> conflict = store.ReadMetadata(stem, Copy::Conflict);
    std::optional<SavedGameMetadata> current = store.ReadMetadata(stem, Copy::Main);
    // An unreadable conflict loses, and an unreadable main copy loses to a readable conflict. With
    // 5000 ms waiting against 3000 ms in the slot, the conflict wins.
    const bool conflictWins =
        conflict && (!current || conflict->playedTimeMs > current->playedTimeMs);
    if (!conflictWins) return store.DropConflict(stem);
    if (!store.PromoteConflict(stem)) return false;
    // The main copy has changed, so handles opened earlier must now count as outdated. Dropping
    // the conflict needs no such step.
    ++versions_[stem];
    return true;
}

}  // namespace engine
