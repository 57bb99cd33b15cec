#pragma once
// What the saved-games service answers with. Every answer arrives through a callback on a later
// Tick of the service, never inside the call that asked.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class CloudStatus {
    Success,
    SignInRequired,  // silent sign-in without an earlier interactive one
    Canceled,        // the player declined to sign in
    Failed,
    InvalidName,     // not a known slot name
    InvalidHandle,   // not an open saved game of this client
};

// The operations whose outcome can be forced to fail.
enum class CloudOperation { SignIn, Open, Read, Commit };

// An opened saved game; empty when the opening failed. Closed by a commit.
struct SavedGameHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SavedGameHandle&) const = default;
};

struct SavedGameMetadata {
    std::int64_t playedTimeMs = 0;
    std::string description;
    std::int64_t modifiedUnixMs = 0;  // 0 for a slot never written
};

struct OpenResult {
    CloudStatus status = CloudStatus::Failed;
    SavedGameHandle handle;
    SavedGameMetadata metadata;
};

struct ReadResult {
    CloudStatus status = CloudStatus::Failed;
    std::vector<std::uint8_t> bytes;
};

using SignInCallback = std::function<void(CloudStatus)>;
using OpenCallback = std::function<void(const OpenResult&)>;
using ReadCallback = std::function<void(const ReadResult&)>;
using CommitCallback = std::function<void(CloudStatus)>;

}  // namespace engine
