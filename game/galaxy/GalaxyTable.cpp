/*
 * Loads the table of sectors from a JSON file and finds a sector by its scene. Loading is all or
 * nothing: the first fault in the file, in a row's members or in the uniqueness of scenes and
 * sector names is logged with its place, and no table is returned. Rows keep the order of the
 * file, and an index from scene to row position serves the lookups.
 */
#include "game/galaxy/GalaxyTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace fleet {
namespace {

using nlohmann::json;

// Both bounds are inclusive: level 4 is accepted, 5 is refused.
constexpr int kMinStationLevel = 1;
constexpr int kMaxStationLevel = 4;
// How far from its centre a node may lie, in map units; the map spans a few dozen.
constexpr int kMapExtent = 1000;
// The side names a sector can belong to; the empty text is a sector nobody owns.
constexpr std::array<std::string_view, 4> kOwners = {"Faction1", "Faction2", "Pirate", ""};

void Fail(const std::string& what) { engine::Log::Error("GalaxyTable: " + what); }

// An unreadable file and malformed JSON both end as an empty result with a log line, so a parse
// error does not leave here as an exception.
std::optional<json> ReadJson(const std::filesystem::path& path) {
    std::string error;
    auto text = engine::Files::ReadAllText(path, &error);
    if (!text) {
        Fail("cannot open " + path.string() + ": " + error);
        return std::nullopt;
    }
    try {
        return json::parse(*text);
    } catch (const json::parse_error& e) {
        Fail(path.string() + " is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

// The pointer leads into the given object and is valid while that document lives unchanged.
const json* Member(const json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// The unsigned case comes first because a value beyond the signed 64-bit range would be misread by
// the signed branch. So 3000000000 is refused here, -5 is judged below, and 3.0 is refused because
// it is stored as a floating-point number.
bool FitsInInt(const json& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!value.is_number_integer()) return false;
    auto v = value.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// Each reader logs and returns false when the member is missing or of the wrong type.
bool ReadString(const json& row, const char* name, const std::string& where, std::string& out) {
    const json* value = Member(row, name);
    if (!value || !value->is_string()) {
        Fail(where + ": \"" + name + "\" is missing or not a string");
        return false;
    }
    out = value->get<std::string>();
    return true;
}

// Whole numbers are accepted too. The limit itself is inside: 1000 passes, 1000.5 does not.
bool ReadFloat(const json& row, const char* name, const std::string& where, float& out) {
    const json* value = Member(row, name);
    if (!value || !value->is_number()) {
        Fail(where + ": \"" + name + "\" is missing or not a number");
        return false;
    }
    // A node far out would put its collider where the physics cannot hold it.
    if (std::fabs(value->get<double>()) > kMapExtent) {
        Fail(where + ": \"" + name + "\" " + value->dump() + " is outside the map (-" + std::to_string(kMapExtent) +
             " to " + std::to_string(kMapExtent) + ")");
        return false;
    }
    out = value->get<float>();
    return true;
}

bool ReadInt(const json& row, const char* name, const std::string& where, int& out) {
    const json* value = Member(row, name);
    if (!value || !FitsInInt(*value)) {
        Fail(where + ": \"" + name + "\" is missing or not an integer");
        return false;
    }
    out = value->get<int>();
    return true;
}

bool IsKnownOwner(std::string_view owner) {
    return std::find(kOwners.begin(), kOwners.end(), owner) != kOwners.end();
}

std::optional<SectorRow> ReadRow(const json& row, const std::string& where) {
    if (!row.is_object()) {
        Fail(where + " is not an object");
        return std::nullopt;
    }
    SectorRow out;
    // The chain stops at the first reader that fails, so a row with several bad members logs one
    // of them.
    bool complete = ReadString(row, "scene", where, out.scene) &&
                    ReadString(row, "sectorName", where, out.sectorName) &&
                    ReadFloat(row, "x", where, out.x) && ReadFloat(row, "y", where, out.y) &&
                    ReadInt(row, "stationLevel", where, out.stationLevel) &&
                    ReadString(row, "owner", where, out.owner) && ReadInt(row, "seed", where, out.seed);
    if (!complete) return std::nullopt;
    if (out.stationLevel < kMinStationLevel || out.stationLevel > kMaxStationLevel) {
        Fail(where + ": station level " + std::to_string(out.stationLevel) + " is outside " +
             std::to_string(kMinStationLevel) + ".." + std::to_string(kMaxStationLevel));
        return std::nullopt;
    }
    // The empty text passes, as it is in the list of owners, but the member itself must be
    // present.
    if (!IsKnownOwner(out.owner)) {
        Fail(where + ": unknown owner \"" + out.owner + "\"");
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<GalaxyTable> GalaxyTable::Load(const std::filesystem::path& path) {
    auto document = ReadJson(path);
    if (!document) return std::nullopt;
    const json* sectors = document->is_object() ? Member(*document, "sectors") : nullptr;
    if (!sectors || !sectors->is_array()) {
        Fail(path.string() + ": \"sectors\" is missing or not an array");
        return std::nullopt;
    }

    GalaxyTable table;
    // Needed just while loading, to catch repeated names; lookups go by scene.
    std::set<std::string, std::less<>> sectorNames;
    for (std::size_t i = 0; i < sectors->size(); ++i) {
        // Rows are counted from 1 in messages, so index 0 is reported as row 1.
        std::string where = path.string() + " row " + std::to_string(i + 1);
        auto row = ReadRow((*sectors)[i], where);
        if (!row) return std::nullopt;
        // The index i is the position the row takes in rows_ below: a bad row ends the load
        // instead of being skipped, so the two cannot drift apart. Skipping rows here would break
        // Find.
        if (!table.rowByScene_.emplace(row->scene, i).second) {
            Fail(where + ": duplicate scene \"" + row->scene + "\"");
            return std::nullopt;
        }
        if (!sectorNames.insert(row->sectorName).second) {
            Fail(where + ": duplicate sector name \"" + row->sectorName + "\"");
            return std::nullopt;
        }
        // Moved last, since the checks and messages above still read the row's texts.
        table.rows_.push_back(std::move(*row));
    }
    return table;
}

// Null for an unknown scene. The pointer leads into the table's own rows, so it must not outlive
// the table.
const SectorRow* GalaxyTable::Find(std::string_view scene) const {
    auto it = rowByScene_.find(scene);
    return it == rowByScene_.end() ? nullptr : &rows_[it->second];
}

}  // namespace fleet
