#pragma once
// Where content lives: the repository's assets folder, then the files generated at build time;
// and how its JSON is read.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class AssetPaths {
public:
    static const std::vector<std::filesystem::path>& Roots();
    // Replaces the roots (tests point them at fixture folders).
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static void ResetRoots();
    // The first existing file for a path relative to the roots.
    static std::optional<std::filesystem::path> Find(const std::string& relative);
    // Every file with the extension under a folder of every root, as paths relative to that
    // folder without the extension, sorted and without duplicates.
    static std::vector<std::string> List(const std::string& folder, const std::string& extension, bool recursive);
    // A name from content is never a path from outside: no "..", no absolute paths, no backslashes.
    static bool IsSafeName(const std::string& name);
};

// The loaders walk what they read recursively, so content nested deeper than they can go is
// refused as it is parsed, before anything walks it. Ours goes 17 levels deep.
inline constexpr int kMaxContentDepth = 128;

// Whether arrays and objects nest deeper than `limit` (counted without recursion).
bool NestsDeeperThan(const Json& value, int limit);
// The parsed text of a content file, or nullopt with the reason in `error`.
std::optional<Json> ParseContentJson(std::string_view text, std::string& error);

}  // namespace engine
