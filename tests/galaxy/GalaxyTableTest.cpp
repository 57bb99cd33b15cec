/*
 * Tests the sector table from two sides. The first tests write small JSON texts to temporary
 * files, load them and compare the rows, or the one logged error, with what is expected. The rest
 * load the committed table once through a shared fixture and check rules of map design on it:
 * links, territories, offer distances, the starting sector and names. Those rules rest on a few
 * geometry helpers and a graph search over the rows, and their limits are the constants between
 * the two halves. A failure there points to the table's data more often than to code.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/galaxy/GalaxyTable.h"

namespace {

using fleet::GalaxyTable;
using fleet::SectorRow;
using nlohmann::json;

// A table text in a file of its own for the length of one check.
class TableFile {
public:
    // The process id keeps test processes running side by side apart, and the counter separates
    // files within one process. The unnamed stream closes at the end of its statement, so the text
    // is on disk before a test loads it.
    explicit TableFile(const std::string& text) {
        static int count = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("galaxy_table_" + std::to_string(::getpid()) + "_" + std::to_string(++count) + ".json");
        std::ofstream(path_) << text;
    }
    // The error code overload reports failure without throwing, which a destructor must not do.
    ~TableFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    // A copy would share the path, and the first of the two destroyed would delete the file under
    // the other.
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The valid table that the fault cases start from. It has to stay free of faults, or a case would
// report something other than what it spoiled. It also covers a whole-number x, an empty owner and
// a negative seed.
json TwoRowTable() {
    return json::parse(R"({"sectors": [
      {"scene": "Level 1", "sectorName": "Aldren Reach", "x": -20.4, "y": 8.1,
       "stationLevel": 2, "owner": "Faction1", "seed": 1},
      {"scene": "Level 2", "sectorName": "Quiet Deep", "x": 3, "y": -4.5,
       "stationLevel": 4, "owner": "", "seed": -7}
    ]})");
}

TEST(GalaxyTable, LoadsRowsInFileOrderAndFindsThemByScene) {
    TableFile file(TwoRowTable().dump());
    engine::LogCapture log;

    auto table = GalaxyTable::Load(file.Path());

    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(log.ErrorCount(), 0);
    ASSERT_EQ(table->Rows().size(), 2u);
    const SectorRow& first = table->Rows()[0];
    EXPECT_EQ(first.scene, "Level 1");
    EXPECT_EQ(first.sectorName, "Aldren Reach");
    EXPECT_FLOAT_EQ(first.x, -20.4f);
    EXPECT_FLOAT_EQ(first.y, 8.1f);
    EXPECT_EQ(first.stationLevel, 2);
    EXPECT_EQ(first.owner, "Faction1");
    EXPECT_EQ(first.seed, 1);
    // Compares addresses: Find must return a pointer into the table's own rows, not to a copy.
    EXPECT_EQ(table->Find("Level 2"), &table->Rows()[1]);
    EXPECT_FLOAT_EQ(table->Find("Level 2")->x, 3.0f);
    EXPECT_EQ(table->Find("Level 2")->owner, "");
    EXPECT_EQ(table->Find("Level 3"), nullptr);
}

TEST(GalaxyTable, MissingFileIsReported) {
    engine::LogCapture log;
    auto path = std::filesystem::temp_directory_path() / "galaxy_table_that_does_not_exist.json";

    EXPECT_FALSE(GalaxyTable::Load(path).has_value());
    EXPECT_TRUE(log.ContainsError("GalaxyTable: cannot open " + path.string()));
}

TEST(GalaxyTable, BadJsonIsReported) {
    // The text breaks off inside a row, so parsing itself fails before the shape of the table
    // matters.
    TableFile file(R"({"sectors": [{"scene": "Level 1",)");
    engine::LogCapture log;

    EXPECT_FALSE(GalaxyTable::Load(file.Path()).has_value());
    EXPECT_TRUE(log.ContainsError("GalaxyTable: " + file.Path().string() + " is not valid JSON"));
}

TEST(GalaxyTable, ShapeFaultsAreReportedAndRejectTheTable) {
    // One fault: spoil changes a good table in place, and expected is the end of the error
    // message, after the file path.
    struct Case {
        const char* fault;
        std::function<void(json&)> spoil;
        std::string expected;
    };
    // Messages count rows from 1, so index 1 is "row 2". The number cases sit past the limits of
    // their types: 5.6e38 is above the largest float, about 3.4e38, and 3000000000 is above the
    // largest 32-bit int, 2147483647. A duplicate is blamed on the later row.
    const std::vector<Case> cases = {
        {"root is a list", [](json& t) { t = json::array(); }, ": \"sectors\" is missing or not an array"},
        {"no sectors", [](json& t) { t.erase("sectors"); }, ": \"sectors\" is missing or not an array"},
        {"sectors not a list", [](json& t) { t["sectors"] = json::object(); },
         ": \"sectors\" is missing or not an array"},
        {"row not an object", [](json& t) { t["sectors"][1] = 5; }, " row 2 is not an object"},
        {"no scene", [](json& t) { t["sectors"][0].erase("scene"); },
         " row 1: \"scene\" is missing or not a string"},
        {"name a number", [](json& t) { t["sectors"][1]["sectorName"] = 12; },
         " row 2: \"sectorName\" is missing or not a string"},
        {"x a string", [](json& t) { t["sectors"][0]["x"] = "-20.4"; },
         " row 1: \"x\" is missing or not a number"},
        {"y null", [](json& t) { t["sectors"][1]["y"] = nullptr; }, " row 2: \"y\" is missing or not a number"},
        {"x beyond a float", [](json& t) { t["sectors"][0]["x"] = 5.6e38; },
         " row 1: \"x\" 5.6e+38 is outside the map (-1000 to 1000)"},
        {"y far out", [](json& t) { t["sectors"][1]["y"] = -1000.5; },
         " row 2: \"y\" -1000.5 is outside the map (-1000 to 1000)"},
        {"level a fraction", [](json& t) { t["sectors"][0]["stationLevel"] = 2.5; },
         " row 1: \"stationLevel\" is missing or not an integer"},
        {"seed beyond int", [](json& t) { t["sectors"][1]["seed"] = 3000000000u; },
         " row 2: \"seed\" is missing or not an integer"},
        {"no owner", [](json& t) { t["sectors"][1].erase("owner"); },
         " row 2: \"owner\" is missing or not a string"},
        {"level 0", [](json& t) { t["sectors"][0]["stationLevel"] = 0; },
         " row 1: station level 0 is outside 1..4"},
        {"level 5", [](json& t) { t["sectors"][1]["stationLevel"] = 5; },
         " row 2: station level 5 is outside 1..4"},
        {"unknown owner", [](json& t) { t["sectors"][0]["owner"] = "Pirates"; },
         " row 1: unknown owner \"Pirates\""},
        {"scene twice", [](json& t) { t["sectors"][1]["scene"] = "Level 1"; },
         " row 2: duplicate scene \"Level 1\""},
        {"name twice", [](json& t) { t["sectors"][1]["sectorName"] = "Aldren Reach"; },
         " row 2: duplicate sector name \"Aldren Reach\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Built afresh for each case, so one fault never carries over into the next.
        json text = TwoRowTable();
        c.spoil(text);
        TableFile file(text.dump());
        engine::LogCapture log;

        EXPECT_FALSE(GalaxyTable::Load(file.Path()).has_value());
        EXPECT_TRUE(log.ContainsError("GalaxyTable: " + file.Path().string() + c.expected));
        // One fault must give exactly one error, with no follow-up messages.
        EXPECT_EQ(log.ErrorCount(), 1);
    }
}

// What the game reads from the committed table.
constexpr float kBaseLinkRange = 5.4f;
constexpr float kLongestLinkRange = 6.5f;  // with the last hyperdrive research
constexpr float kLinkClearance = 1.0f;     // drawn link lines stay this far from every other node
constexpr float kFarNodeDistance = 3.2f;
constexpr float kWidestSensorRange = 19.0f;
constexpr float kNeighbourhoodRadius = 6.5f;  // where a sector looks for spawn hints and fight marks
constexpr std::size_t kOfferTargetRows = 65;
// Squared like the distances it is compared with: 400 means 20 map units, and 100 below means 10.
constexpr int kMaxTargetDistanceSquared = 400;
constexpr int kMinEscortDistanceSquared = 100;
constexpr int kInterceptFloor = 11;  // below this a faction is no longer an intercept target
constexpr int kWarFloor = 6;         // a side takes sectors only while it holds more
constexpr std::size_t kMaxNameLength = 16;
constexpr const char* kStartScene = "Level 65";

// Leaves out the square root, so limits must be squared before they are compared with it.
float SquaredDistance(const SectorRow& a, const SectorRow& b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The limit itself counts as linked: at a range of 5.4, squared distances up to 29.16 pass.
bool Linked(const SectorRow& a, const SectorRow& b, float range) {
    return SquaredDistance(a, b) <= range * range;
}

// Offers compare squared distances cut to whole numbers.
int OfferDistance(const SectorRow& a, const SectorRow& b) { return static_cast<int>(SquaredDistance(a, b)); }

// Projects p onto the line through a and b and clamps t to the segment, so beyond an end the
// distance is to that end. With a at (0, 0), b at (4, 0) and p at (6, 0), t is 24 / 16 = 1.5, cut
// to 1, and the result is 2. The ends must not coincide, as their squared distance is the divisor.
float DistanceToSegment(const SectorRow& p, const SectorRow& a, const SectorRow& b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Rows reachable from `start` over links of `range` that pass only rows accepted by `keep`.
std::vector<bool> Reachable(const std::vector<SectorRow>& rows, std::size_t start, float range,
                            const std::function<bool(const SectorRow&)>& keep) {
    // Rows are marked when they are put on the open list, not when taken off, so none enters twice
    // and the loop ends. The start is marked without asking keep.
    std::vector<bool> reached(rows.size(), false);
    std::vector<std::size_t> open = {start};
    reached[start] = true;
    while (!open.empty()) {
        std::size_t from = open.back();
        open.pop_back();
        for (std::size_t to = 0; to < rows.size(); ++to) {
            if (reached[to] || !keep(rows[to]) || !Linked(rows[from], rows[to], range)) continue;
            reached[to] = true;
            open.push_back(to);
        }
    }
    return reached;
}

int CountOwner(const std::vector<SectorRow>& rows, const std::string& owner) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const SectorRow& r) { return r.owner == owner; }));
}

class CommittedGalaxy : public ::testing::Test {
protected:
    // Runs once before the suite's tests, which then share the loaded table and only read it.
    static void SetUpTestSuite() {
        table_ = GalaxyTable::Load(std::filesystem::path(FLEET_ASSETS_DIR) / GalaxyTable::kAssetPath);
    }
    // A fatal failure here keeps the test body from running, so Rows() may dereference the table
    // without checking it.
    void SetUp() override { ASSERT_TRUE(table_.has_value()); }
    static const std::vector<SectorRow>& Rows() { return table_->Rows(); }

    static inline std::optional<GalaxyTable> table_;
};

TEST_F(CommittedGalaxy, ScenesAreNumberedInRowOrderAndTheStartExists) {
    // Fatal, because the offer targets are the first 65 rows and the start scene is the 65th.
    ASSERT_GE(Rows().size(), kOfferTargetRows);
    for (std::size_t i = 0; i < Rows().size(); ++i) EXPECT_EQ(Rows()[i].scene, "Level " + std::to_string(i + 1));
    EXPECT_NE(table_->Find(kStartScene), nullptr);
}

TEST_F(CommittedGalaxy, BaseLinksConnectTheWholeMap) {
    // Links work both ways, so reaching all rows from the first one proves that any two are
    // connected.
    auto reached = Reachable(Rows(), 0, kBaseLinkRange, [](const SectorRow&) { return true; });
    for (std::size_t i = 0; i < Rows().size(); ++i) EXPECT_TRUE(reached[i]) << Rows()[i].scene << " is cut off";
}

TEST_F(CommittedGalaxy, EveryNodeHasAnotherNodeFartherThanTheMinimum) {
    for (const auto& row : Rows()) {
        // The row itself cannot satisfy this, since its distance is 0. The limit is compared
        // squared: 3.2 becomes 10.24.
        bool far = std::any_of(Rows().begin(), Rows().end(), [&](const SectorRow& other) {
            return SquaredDistance(row, other) > kFarNodeDistance * kFarNodeDistance;
        });
        EXPECT_TRUE(far) << row.scene;
    }
}

TEST_F(CommittedGalaxy, NoNodeLiesCloseToALinkAtAnyHyperdriveRange) {
    const auto& rows = Rows();
    for (std::size_t a = 0; a < rows.size(); ++a)
        for (std::size_t b = a + 1; b < rows.size(); ++b) {
            // The longest range includes the links of shorter ranges, so one pass covers them all.
            if (!Linked(rows[a], rows[b], kLongestLinkRange)) continue;
            for (std::size_t p = 0; p < rows.size(); ++p) {
                // The two ends lie on their own link at distance 0 and would fail the check.
                if (p == a || p == b) continue;
                EXPECT_GT(DistanceToSegment(rows[p], rows[a], rows[b]), kLinkClearance)
                    << rows[p].scene << " sits on the link " << rows[a].scene << " - " << rows[b].scene;
            }
        }
}

TEST_F(CommittedGalaxy, FactionsHoldWellOverTheInterceptFloorAndPiratesFewer) {
    int faction1 = CountOwner(Rows(), "Faction1");
    int faction2 = CountOwner(Rows(), "Faction2");
    int pirates = CountOwner(Rows(), "Pirate");
    int unowned = CountOwner(Rows(), "");

    // Twice the floor of 11, so each faction needs at least 22 sectors.
    EXPECT_GE(faction1, 2 * kInterceptFloor);
    EXPECT_GE(faction2, 2 * kInterceptFloor);
    EXPECT_LT(pirates, std::min(faction1, faction2));
    // The limit is strict: with a floor of 6 the pirates need at least 7 sectors.
    EXPECT_GT(pirates, kWarFloor) << "the pirates would sit out the sector war";
    EXPECT_GT(unowned, 0);
    EXPECT_LT(unowned, pirates);
}

TEST_F(CommittedGalaxy, EachFactionTerritoryHangsTogetherAndMeetsTheOther) {
    const auto& rows = Rows();
    for (std::string owner : {"Faction1", "Faction2"}) {
        SCOPED_TRACE(owner);
        auto first = std::find_if(rows.begin(), rows.end(), [&](const SectorRow& r) { return r.owner == owner; });
        // Fatal, because the position becomes a start index below, and the end of the list is not
        // a row.
        ASSERT_NE(first, rows.end());
        // The search steps only on rows of the same owner, so two parts joined only through
        // foreign sectors count as split.
        auto reached = Reachable(rows, static_cast<std::size_t>(first - rows.begin()), kBaseLinkRange,
                                 [&](const SectorRow& r) { return r.owner == owner; });
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].owner != owner) continue;
            EXPECT_TRUE(reached[i]) << rows[i].scene << " lies outside its territory";
        }
    }
    bool front = false;
    // Both loops run over all rows, so a pair is met in either order and testing Faction1 against
    // Faction2 one way round is enough.
    for (const auto& a : rows)
        for (const auto& b : rows)
            front |= a.owner == "Faction1" && b.owner == "Faction2" && Linked(a, b, kBaseLinkRange);
    EXPECT_TRUE(front) << "the factions share no front line";
}

TEST_F(CommittedGalaxy, EveryStationHasDefendAndEscortTargets) {
    // These are copies, so the loop below tells a station from itself by scene and not by address.
    const std::vector<SectorRow> targets(Rows().begin(), Rows().begin() + kOfferTargetRows);
    for (const auto& row : Rows()) {
        if (row.owner.empty()) continue;
        bool defend = false, escort = false;
        for (const auto& target : targets) {
            if (target.scene == row.scene || target.owner != row.owner) continue;
            // The cut matters at both limits: 400.9 becomes 400 and is still within reach, while
            // 99.9 becomes 99 and is too near for an escort.
            int distance = OfferDistance(row, target);
            defend |= distance <= kMaxTargetDistanceSquared;
            // Escort targets form a ring from 10 to 20 units, inside the disc allowed for
            // defending.
            escort |= distance >= kMinEscortDistanceSquared && distance <= kMaxTargetDistanceSquared;
        }
        EXPECT_TRUE(defend) << row.scene << " has no same-side sector within reach";
        EXPECT_TRUE(escort) << row.scene << " has no escort destination";
    }
}

// Offers read a sector without owner as the pirates' one, yet such a sector has no station.
TEST_F(CommittedGalaxy, UnownedSectorsLieBeyondTheOfferTargets) {
    for (std::size_t i = 0; i < kOfferTargetRows; ++i) EXPECT_FALSE(Rows()[i].owner.empty()) << Rows()[i].scene;
}

// Factions leave a player of no standing alone; pirates do not.
TEST_F(CommittedGalaxy, NewGameStartsInACalmLowLevelFactionSector) {
    const SectorRow* start = table_->Find(kStartScene);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->stationLevel, 1);
    EXPECT_THAT(start->owner, ::testing::AnyOf("Faction1", "Faction2"));
    for (const auto& row : Rows()) {
        // Skips the start along with its allies. Rival, pirate and unowned sectors all have to lie
        // more than 6.5 units away.
        if (row.owner == start->owner) continue;
        EXPECT_FALSE(Linked(*start, row, kNeighbourhoodRadius)) << row.scene << " troubles the start";
    }
}

TEST_F(CommittedGalaxy, TheWidestSensorNeverSeesTheWholeMap) {
    for (const auto& row : Rows()) {
        // One sector out of range is enough. The row never counts as hidden from itself, being at
        // distance 0.
        bool hidden = std::any_of(Rows().begin(), Rows().end(),
                                  [&](const SectorRow& other) { return !Linked(row, other, kWidestSensorRange); });
        EXPECT_TRUE(hidden) << row.scene;
    }
}

TEST_F(CommittedGalaxy, SectorNamesAreShortAndReadable) {
    for (const auto& row : Rows()) {
        EXPECT_LE(row.sectorName.size(), kMaxNameLength) << row.sectorName;
        // Takes unsigned char because std::isalpha is undefined for negative values, which a plain
        // char can hold for bytes outside ASCII. Digits and hyphens are refused.
        bool plain = std::all_of(row.sectorName.begin(), row.sectorName.end(), [](unsigned char c) {
            return std::isalpha(c) || c == ' ' || c == '\'';
        });
        EXPECT_TRUE(plain) << row.sectorName;
    }
}

}  // namespace
