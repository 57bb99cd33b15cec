// The dump carries the live save record as the auto save would write it, and the game's statics.
#include <gtest/gtest.h>

#include "engine/content/StateDump.h"
#include "game/galaxy/AllMissionInfos.h"
#include "game/galaxy/MapNodes.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/Saves.h"
#include "game/state/StateDumpSections.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {
namespace {

class StateDumpSections : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The record is static and outlives a test, so without this reset the money or missions of
        // one test would show up in the next one's dump.
        Saves::allSaves = AllSaves{};
        AddStateDumpSections();
    }
    void TearDown() override {
        // The names must be those the sections were added under. They go before the base class
        // tears the engine down, so no section is left registered for later tests.
        engine::StateDump::RemoveSection("save");
        engine::StateDump::RemoveSection("statics");
        EngineTest::TearDown();
    }
};

// The driver's text, made object by object, is the library's text of the whole tree.
TEST_F(StateDumpSections, TheWrittenDumpIsTheTreesOwnTextWithAndWithoutObjects) {
    // The first comparison covers a world to which the test has added nothing. The second adds a
    // quoted name that needs escaping, an inactive child under a parent and a second root, so
    // separators, nesting and flags must all agree with the library's text.
    EXPECT_EQ(engine::StateDump::WorldText(), engine::StateDump::World().dump(1));
    Saves::allSaves.floats["Money"] = 12.5f;
    engine::GameObject* ship = engine::GameObject::Create("Ship \"A\"");
    engine::GameObject::Create("Slot", &ship->transform())->SetActive(false);
    engine::GameObject::Create("Loot");
    EXPECT_EQ(engine::StateDump::WorldText(), engine::StateDump::World().dump(1));
}

TEST_F(StateDumpSections, TheSaveSectionIsTheRecordAsItsFileWouldHoldIt) {
    Saves::allSaves.floats["Money"] = 4830.5f;
    Saves::allSaves.strings["AreaOfLevel 65"] = "Faction1";
    Saves::allSaves.sectorsVisited = {"Level 65"};
    Saves::allSaves.allMissions.push_back(MissionInfos{"Far Reach", 15, 900, 2, "Escort", 2, "Faction1", {}});

    const engine::Json dump = engine::StateDump::World();
    // The expected value goes through the save writer and back through the parser, so the section
    // must match the file's form and not merely the record in memory.
    EXPECT_EQ(dump["save"], engine::Json::parse(WriteSaveJson(ToSaveJson(Saves::allSaves))));
    // 4830.5 has an exact float value, so comparing it with a double loses nothing.
    EXPECT_EQ(dump["save"]["floats"]["Money"], 4830.5);
    EXPECT_EQ(dump["save"]["sectorsVisited"], engine::Json::array({"Level 65"}));
    // The field must be null, not an empty string.
    EXPECT_TRUE(dump["save"]["allMissions"][0]["oppositeFaction"].is_null());
}

TEST_F(StateDumpSections, TheStaticsSectionShowsStrengthsCountsAndTravel) {
    ShipSpawner::playerStrenght = 12000.0f;
    ShipSpawner::pirateStrenght = 300.0f;
    ShipSpawner::missionInThisScene = true;
    MapNodes::faction2TotalSectors = 17;
    AllMissionInfos::totalLastJumps = 2;
    TargetMover::targetDirExit = {0.6f, -0.8f, 0.0f};
    // tempShipCount belongs to a component and not to the class, so a live TargetMover has to
    // exist for the dump to find it.
    auto* mover = engine::GameObject::Create("Map Frame")->AddComponent<TargetMover>();
    mover->tempShipCount = 3;

    const engine::Json statics = engine::StateDump::World()["statics"];
    EXPECT_EQ(statics["ShipSpawner"]["playerStrenght"], 12000.0f);
    EXPECT_EQ(statics["ShipSpawner"]["pirateStrenght"], 300.0f);
    EXPECT_EQ(statics["ShipSpawner"]["missionInThisScene"], true);
    EXPECT_EQ(statics["MapNodes"]["faction2TotalSectors"], 17);
    EXPECT_EQ(statics["AllMissionInfos"]["totalLastJumps"], 2);
    // The expected numbers are floats because 0.6f widened to double is about 0.60000002, which
    // does not equal the double 0.6.
    EXPECT_EQ(statics["TargetMover"]["targetDirExit"], engine::Json::array({0.6f, -0.8f, 0.0f}));
    EXPECT_EQ(statics["TargetMover"]["tempShipCount"], 3);
    // The mover was never given a target, and the dump must write that as null.
    EXPECT_TRUE(statics["TargetMover"]["travelTarget"].is_null());
}

}  // namespace
}  // namespace fleet::testing
