#pragma once
// The play-time record of "sectors-visited.json": the seconds played over every run up to the last
// quit. Its list only keeps the file's shape; nothing fills it, and it goes back as it was read.
#include <optional>
#include <string>
#include <vector>

#include "game/state/SaveJson.h"

namespace fleet {

// Directly under the persistent data folder.
inline constexpr const char* kSectorsVisitedFile = "sectors-visited.json";

struct SectorsVisited {
    std::optional<std::vector<std::string>> sectorsVisited;
    float totalTime = 0.0f;

    bool operator==(const SectorsVisited&) const = default;
};

SaveJson ToSaveJson(const SectorsVisited& record);
SectorsVisited SectorsVisitedFromSaveJson(const SaveJson& value);

}  // namespace fleet
