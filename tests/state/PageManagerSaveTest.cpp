/*
 * Asks for mid-game saves in shell scenes and examines the records that reach a recording data
 * service. A test enters a scene, calls Save and lets real time run, because the save goes on
 * while game time is stopped. A process that finishes writes twice, the first time about 0.1
 * seconds after the request and again about three seconds later, so the number of writes shows how
 * far it came. The records are built from the shared Saves::allSaves, which tests change
 * beforehand or between the two writes.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/cloud/CloudSlotStore.h"
#include "engine/core/Time.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"
#include "game/sector/BuyShipButton.h"
#include "game/state/Saves.h"
#include "tests/state/RecordingDataService.h"
#include "tests/state/ShellFixtures.h"

using namespace fleet;
using engine::GameObject;

namespace {

class PageManagerSaveTest : public fleet::testing::ShellTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // Starts a save and returns the real time it was asked for.
    double Save() {
        Pages().SaveEverythingMidGame();
        // Unscaled time still advances when the time scale is 0, so delays can be measured during
        // a pause as well.
        return engine::Time::unscaledTimeAsDouble();
    }
    static engine::Image& SaveIcon() { return Get<engine::Image>("Interface/Save Icon"); }
    // The faction lists' own save of a calm sector would add writes of its own.
    void Enter(const std::string& scene) {
        ShellTest::Enter(scene);
        // The flag can be set only once the scene has its lists, hence after the base call; a
        // scene may also have none, hence the null check.
        if (EnemyAllyList::instance) EnemyAllyList::instance->savedInStart = true;
    }

    std::vector<fleet::testing::RecordingDataService::Write> writes;
    // Holds a reference to the vector above, so it must be declared after it: members are
    // destroyed in reverse order, and the service goes before its storage.
    fleet::testing::RecordingDataService::Installed recording{writes};
};

struct RefusalCase {
    const char* name;
    std::string scene;
    bool gameOver;
    std::map<std::string, std::string> strings;
    // 2 for a process that runs to its end, 0 for a refused request.
    std::size_t writes;
};

// VorraxSector naming the entered scene is enough to refuse the save; once PirateAttackSector is
// stored too, the same scene saves normally.
TEST_F(PageManagerSaveTest, NoSaveInTheTutorialAtGameOverOrInTheHostileForcesSectorBeforeThePirateAttack) {
    const RefusalCase cases[] = {
        {"a sector", "Shell Sector", false, {}, 2},
        {"the tutorial", "Tutorial", false, {}, 0},
        {"game over", "Shell Sector", true, {}, 0},
        {"the hostile force's sector", "Shell Vorrax", false, {{"VorraxSector", "Shell Vorrax"}}, 0},
        {"the hostile force's sector once the pirates attack", "Shell Vorrax", false,
         {{"VorraxSector", "Shell Vorrax"}, {"PirateAttackSector", "Shell Sector"}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The vector outlives a case, so the two writes of the first row would otherwise count
        // towards the second.
        writes.clear();
        Saves::allSaves.strings = c.strings;
        Enter(c.scene);
        Object(std::string(kManagers) + "/Game Over").SetActive(c.gameOver);
        Save();
        // Longer than the roughly 3.1 seconds a whole process needs, so a late write would still
        // be counted.
        RunRealSeconds(5.0);
        EXPECT_EQ(writes.size(), c.writes);
    }
}

TEST_F(PageManagerSaveTest, DuringAPauseTheRecordIsWrittenTwiceAroundTheIconsBlinkAndUploaded) {
    Enter("Shell Sector");
    Pages().PauseGame();
    const double asked = Save();
    RunRealSeconds(0.2);
    ASSERT_EQ(writes.size(), 1u);
    const double firstWrite = writes[0].realTime;
    EXPECT_NEAR(firstWrite - asked, 0.1, 2 * kFrame);
    EXPECT_EQ(writes[0].path, "SaveFiles/Auto Save.json");
    EXPECT_EQ(writes[0].record.strings.at("AllEnemiesAreDone"), "Shell Sector");
    // A default DateTime is the first day of year 1, so any later value proves that the save
    // stamped the record.
    EXPECT_LT(DateTime(), writes[0].record.dateTime);
    EXPECT_TRUE(SaveIcon().gameObject().activeSelf());
    // The icon blinks in, out and in again, a second each.
    RunRealSeconds(firstWrite + 1.0 - engine::Time::unscaledTimeAsDouble());
    // The wait ends one second after the first write itself rather than after the request, so the
    // variable start delay does not shift the blink.
    EXPECT_GT(SaveIcon().color.a, 0.9f);
    RunRealSeconds(1.0);
    EXPECT_LT(SaveIcon().color.a, 0.1f);
    // What the ships write meanwhile goes into the second write.
    Saves::allSaves.floats["HullMainShip2(Clone)1"] = 80.0f;
    const auto lastSaveBefore = PageManager::lastSaveTime;
    // Brings the time to about 1.0 + 1.0 + 1.2 = 3.2 seconds after the first write, just past the
    // second one at 3.0.
    RunRealSeconds(1.2);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_NEAR(writes[1].realTime - firstWrite, 3.0, 4 * kFrame);
    // The recorder copied the record at the first write, so the key added later cannot show up in
    // it.
    EXPECT_FALSE(writes[0].record.floats.contains("HullMainShip2(Clone)1"));
    EXPECT_TRUE(writes[1].record.floats.contains("HullMainShip2(Clone)1"));
    EXPECT_GT(PageManager::lastSaveTime, lastSaveBefore);
    // Faded out and hidden a second later.
    RunRealSeconds(1.0);
    EXPECT_FALSE(SaveIcon().gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(log.Contains("CloudLoadGame: Game successfully saved to cloud"));
    engine::CloudSlotStore cloud;
    cloud.SetDataFolder(dataDir);
    EXPECT_TRUE(cloud.Exists("auto-save", engine::CloudSlotStore::Copy::Main));
}

TEST_F(PageManagerSaveTest, EmptyFleetSlotsLoseTheirKeysAndTheStationsStockIsTaken) {
    Enter("Shell Sector");
    BuyShipButton::ship1SC = GameObject::Create("Ship2(Clone)1")->AddComponent<ShipController>();
    BuyShipButton::ship3SC = GameObject::Create("Ship2(Clone)3")->AddComponent<ShipController>();
    // All four keys are stored while ships stand in slots 1 and 3, so the missing keys 2 and 4
    // must have been removed by the save.
    for (int slot = 1; slot <= 4; ++slot) Saves::allSaves.strings["SlotShip" + std::to_string(slot) + "Slot"] = "Ship2";
    Save();
    RunRealSeconds(0.5);
    ASSERT_EQ(writes.size(), 1u);
    const auto& strings = writes[0].record.strings;
    EXPECT_TRUE(strings.contains("SlotShip1Slot"));
    EXPECT_FALSE(strings.contains("SlotShip2Slot"));
    EXPECT_TRUE(strings.contains("SlotShip3Slot"));
    EXPECT_FALSE(strings.contains("SlotShip4Slot"));
    EXPECT_EQ(writes[0].record.shopModules, (std::vector<std::string>{"Laser2", "Shield1"}));
}

TEST_F(PageManagerSaveTest, ASceneWithoutModuleSlotsKeepsThePreviousStock) {
    Enter("Shell Sector");
    // The replacement parent has no children, so no stock can be gathered and the stored list must
    // survive.
    Pages().spawnSlotsParent = GameObject::Create("No Station");
    Saves::allSaves.shopModules = {"Missile1"};
    Save();
    RunRealSeconds(0.5);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].record.shopModules, std::vector<std::string>{"Missile1"});
}

TEST_F(PageManagerSaveTest, ASceneChangeStopsTheProcessAfterItsFirstWrite) {
    Enter("Shell Sector");
    Save();
    // One second lies between the first write at about 0.1 and the second at about 3.1, so the
    // scene changes in mid-process.
    RunRealSeconds(1.0);
    Travel("Shell Sector B");
    EnemyAllyList::instance->savedInStart = true;
    RunRealSeconds(4.0);
    EXPECT_EQ(writes.size(), 1u);
}

TEST_F(PageManagerSaveTest, TwoRequestsRunTwoProcesses) {
    Enter("Shell Sector");
    Save();
    // The second request arrives while the first process waits for its second write; neither
    // cancels the other, giving 2 + 2 writes.
    RunRealSeconds(0.5);
    Save();
    RunRealSeconds(5.0);
    EXPECT_EQ(writes.size(), 4u);
}

}  // namespace
