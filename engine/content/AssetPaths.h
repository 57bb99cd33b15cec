#pragma once
// Where content lives: the repository's assets folder, then the files generated at build time.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

}  // namespace engine
