/*
 * Looks up content names in an ordered list of root folders and parses content text into JSON of
 * limited depth. Find stops at the first root that has the file, while List merges the names from
 * all roots. The roots are shared static state, built on first use and replaced as a whole by
 * SetRoots or ResetRoots.
 */
#include "engine/content/AssetPaths.h"

#include <algorithm>
#include <set>
#include <utility>

namespace engine {
namespace fs = std::filesystem;

namespace {
std::vector<fs::path> DefaultRoots() {
    std::vector<fs::path> roots;
    // The folder from the environment comes first, so its files take precedence over those of the
    // built-in roots.
    if (const char* env = std::getenv("FLEET_ASSETS_DIR")) roots.emplace_back(env);
    roots.emplace_back(FLEET_ASSETS_DIR);
    roots.emplace_back(FLEET_GENERATED_ASSETS_DIR);
    return roots;
}
std::vector<fs::path>& Current() {
    static std::vector<fs::path> roots = DefaultRoots();
    return roots;
}
}  // namespace

const std::vector<fs::path>& AssetPaths::Roots() { return Current(); }
void AssetPaths::SetRoots(std::vector<fs::path> roots) { Current() = std::move(roots); }
void AssetPaths::ResetRoots() { Current() = DefaultRoots(); }

bool AssetPaths::IsSafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    // Whole path parts are compared, so "a..b" passes while "a/../b" is refused.
    for (const auto& part : fs::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

std::optional<fs::path> AssetPaths::Find(const std::string& relative) {
    if (!IsSafeName(relative)) return std::nullopt;
    for (const auto& root : Roots()) {
        fs::path p = root / relative;
        // With an error code, a missing or unreachable file reads as false instead of throwing,
        // and the next root is tried.
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::vector<std::string> AssetPaths::List(const std::string& folder, const std::string& extension, bool recursive) {
    std::set<std::string> names;
    if (!folder.empty() && !IsSafeName(folder)) return {};
    for (const auto& root : Roots()) {
        fs::path dir = folder.empty() ? root : root / folder;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        auto add = [&](const fs::directory_entry& e) {
            if (!e.is_regular_file() || e.path().extension() != extension) return;
            fs::path rel = fs::relative(e.path(), dir);
            // A file "maps/one.json" below the folder is listed as "maps/one"; the set merges
            // equal names from several roots.
            rel.replace_extension();
            names.insert(rel.generic_string());
        };
        if (recursive) {
            for (auto& e : fs::recursive_directory_iterator(dir, ec)) add(e);
        } else {
            for (auto& e : fs::directory_iterator(dir, ec)) add(e);
        }
    }
    return {names.begin(), names.end()};
}

bool NestsDeeperThan(const Json& value, int limit) {
    // Each entry pairs a value with the number of containers around it. For [[1]] and a limit of
    // 1, the outer array gives 0 + 1 and passes, the inner gives 1 + 1 and exceeds it.
    std::vector<std::pair<const Json*, int>> open{{&value, 0}};
    while (!open.empty()) {
        auto [node, depth] = open.back();
        open.pop_back();
        if (!node->is_structured()) continue;
        if (depth + 1 > limit) return true;
        for (const Json& child : *node) open.emplace_back(&child, depth + 1);
    }
    return false;
}

std::optional<Json> ParseContentJson(std::string_view text, std::string& error) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (NestsDeeperThan(doc, kMaxContentDepth)) {
        error = "nested deeper than " + std::to_string(kMaxContentDepth) + " levels";
        return std::nullopt;
    }
    return doc;
}

}  // namespace engine
