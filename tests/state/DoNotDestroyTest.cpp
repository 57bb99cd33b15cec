/*
 * Checks the object kept across scenes: the catalogue lists it fills from a content folder, its
 * survival of a scene load, and the play time it carries from run to run through
 * sectors-visited.json. A test calls StartRun, lets frames pass and, where the file matters, calls
 * Quit before comparing its text. Whatever WritePlayTime puts there has to be in place before
 * StartRun, because the file is read at start.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/AssetPaths.h"
#include "engine/content/SceneManager.h"
#include "engine/platform/Files.h"
#include "game/state/DoNotDestroy.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;
namespace fs = std::filesystem;

namespace {

class DoNotDestroyTest : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AssetPaths::SetRoots({std::string(FLEET_TEST_DATA_DIR) + "/state"});
    }
    // One run of the game: the kept object wakes, starts with the next frame, and the run lasts
    // `seconds` of real time before the application quits.
    DoNotDestroy* StartRun() {
        auto* kept = engine::GameObject::Create("Keep")->AddComponent<DoNotDestroy>();
        // This one frame already counts as play time, so each run adds 0.25 seconds on top of the
        // time a test asks for.
        Frames(1, kFrame);
        return kept;
    }
    void Quit() {
        // The quit notice comes before the reset, as the play time must be written while the kept
        // object still exists. Pointers from StartRun must not be used afterwards, and the roots
        // are set again for a run that follows.
        engine::World::Get().NotifyApplicationQuit();
        engine::World::Reset();
        engine::AssetPaths::SetRoots({std::string(FLEET_TEST_DATA_DIR) + "/state"});
    }
    void WritePlayTime(const std::string& text) { std::ofstream(dataDir / "sectors-visited.json") << text; }
    std::string PlayTimeFile() { return engine::Files::ReadAllText(dataDir / "sectors-visited.json").value_or(""); }

    template <class Handles>
    static std::vector<std::string> Names(const Handles& list) {
        std::vector<std::string> names;
        // A null handle becomes "(empty)", so a hole in a list shows up as a mismatch instead of a
        // crash.
        for (const auto& h : list) names.push_back(h ? h->name() : "(empty)");
        return names;
    }
    using NameList = std::vector<std::string>;
    // A quarter second is exact in binary, so the sums carry no rounding error and the file can be
    // compared as text.
    static constexpr double kFrame = 0.25;
};

TEST_F(DoNotDestroyTest, TheCatalogueJoinsTheFoldersInTheirFixedOrder) {
    DoNotDestroy* kept = StartRun();
    EXPECT_EQ(DoNotDestroy::instance.get(), kept);
    struct Case {
        const char* member;
        const DoNotDestroy::Templates& list;
        NameList names;
    };
    // The order is not one alphabetical run: Missile1 stands before Laser2, and Fighter1 follows
    // Laser4. Names are compared position by position, so the right set in another order fails.
    std::vector<Case> cases = {
        {"inventoryNShopModules1", kept->inventoryNShopModules1, {"Beam1", "Laser1"}},
        {"inventoryNShopModules4", kept->inventoryNShopModules4, {"Laser4"}},
        {"inventoryNShopModulePrefabs", kept->inventoryNShopModulePrefabs,
         {"Beam1", "Laser1", "Laser2", "Laser3", "Laser4", "Fighter1"}},
        {"weaponPrefabs1To3", kept->weaponPrefabs1To3, {"Laser1", "Missile1", "Laser2", "Laser3"}},
        {"weaponPrefabs4", kept->weaponPrefabs4, {"Laser4"}},
        {"utilityPrefabs", kept->utilityPrefabs, {"Shield1"}},
        {"upgradePrefabs", kept->upgradePrefabs, {"Armor1"}},
        {"allInventoryShipCards", kept->allInventoryShipCards, {"Ship2 Card"}},
        {"formationCards", kept->formationCards, {"Line", "Wedge"}},
        {"allShipShopCards", kept->allShipShopCards, {"Broken", "Corvette", "Frigate", "Hauler", "Raider"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Names(c.list), c.names) << c.member;
}

TEST_F(DoNotDestroyTest, ShipCardsAreSortedByTheirStationFlags) {
    DoNotDestroy* kept = StartRun();
    EXPECT_EQ(Names(kept->f1StationShips), (NameList{"Corvette", "Hauler"}));
    EXPECT_EQ(Names(kept->f2StationShips), (NameList{"Frigate", "Hauler"}));
    EXPECT_EQ(Names(kept->pirateStationShips), (NameList{"Frigate", "Hauler", "Raider"}));
    // Broken is reported and lands in none of the three station lists, yet it stays in
    // allShipShopCards. Hauler is in all three, so the flags do not exclude each other.
    EXPECT_TRUE(log.ContainsError("DoNotDestroy: the ship card Broken has no BuyShipStats"));
}

TEST_F(DoNotDestroyTest, TheKeptObjectOutlivesASceneLoad) {
    StartRun();
    engine::World::Get().NewEmptyScene("Level 3");
    ASSERT_TRUE(DoNotDestroy::instance);
    EXPECT_EQ(DoNotDestroy::instance->inventoryNShopModules2.size(), 1u);
}

TEST_F(DoNotDestroyTest, PlayTimeAddsUpOverRunsAndKeepsTheFilesList) {
    StartRun();
    RunRealSeconds(1.75, kFrame);
    Quit();
    EXPECT_EQ(PlayTimeFile(), R"({"sectorsVisited":null,"totalTime":2.0})");

    DoNotDestroy* second = StartRun();
    // 2.0 from the file plus the starting frame's 0.25; another 0.75 then makes the 3.0 written at
    // quit.
    EXPECT_FLOAT_EQ(second->TotalTime(), 2.25f);
    RunRealSeconds(0.75, kFrame);
    Quit();
    EXPECT_EQ(PlayTimeFile(), R"({"sectorsVisited":null,"totalTime":3.0})");

    WritePlayTime(R"({"sectorsVisited":["Level 65"],"totalTime":10.0})");
    StartRun();
    Quit();
    EXPECT_EQ(PlayTimeFile(), R"({"sectorsVisited":["Level 65"],"totalTime":10.25})");
}

TEST_F(DoNotDestroyTest, AnUnreadablePlayTimeFileIsNeitherLostNorInTheWayOfTheCatalogue) {
    WritePlayTime(R"({"totalTime":"a while"})");
    DoNotDestroy* kept = StartRun();
    EXPECT_TRUE(log.ContainsError(" failed to load data due to: totalTime is not a number"));
    EXPECT_EQ(kept->allShipShopCards.size(), 5u);
    EXPECT_EQ(kept->sectorsVisitedScript, SectorsVisited());
    Quit();
    // The text is unchanged although the run lasted a frame and quit: a file that failed to load
    // is not overwritten with a fresh total.
    EXPECT_EQ(PlayTimeFile(), R"({"totalTime":"a while"})");
    EXPECT_TRUE(log.ContainsError("DoNotDestroy: sectors-visited.json could not be read at start"));
}

}  // namespace
