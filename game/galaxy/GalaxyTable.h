#pragma once
// The one table of the galaxy's sectors. The map nodes and the sector scenes are both made from
// its rows, so the map and the scenes never disagree.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fleet {

struct SectorRow {
    std::string scene, sectorName;
    float x = 0, y = 0;
    int stationLevel = 1;
    std::string owner;
    int seed = 0;
};

class GalaxyTable {
public:
    // Where the table lives under the asset root.
    static constexpr std::string_view kAssetPath = "galaxy/sectors.json";

    // Reads and checks the table's shape; logs what is wrong and gives nothing when it is unusable.
    static std::optional<GalaxyTable> Load(const std::filesystem::path& path);

    // In file order, which is the map's child order.
    const std::vector<SectorRow>& Rows() const { return rows_; }
    // The row of the named scene, or null.
    const SectorRow* Find(std::string_view scene) const;

private:
    std::vector<SectorRow> rows_;
    std::map<std::string, std::size_t, std::less<>> rowByScene_;
};

}  // namespace fleet
