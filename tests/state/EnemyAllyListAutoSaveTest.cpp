/*
 * Counts the auto saves that follow from EnemyAllyList's passes over a sector. Each test enters
 * the shell sector, lets time run past the first pass and looks at the writes caught by the
 * recording data service instead of at files.
 */
#include <gtest/gtest.h>

#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"
#include "game/sector/ShipSpawner.h"
#include "tests/state/RecordingDataService.h"
#include "tests/state/ShellFixtures.h"

using namespace fleet;

namespace {

// The faction lists ask the page manager for the auto save when the sector turns calm.
class EnemyAllyListAutoSaveTest : public fleet::testing::ShellTest {
protected:
    static constexpr double kFirstRefresh = EnemyAllyList::kRelationsDelay + EnemyAllyList::kFirstRefreshDelay;
    // Declared before the recorder that is built on it, so it is constructed first and destroyed
    // last.
    std::vector<fleet::testing::RecordingDataService::Write> writes;
    fleet::testing::RecordingDataService::Installed recording{writes};
};

TEST_F(EnemyAllyListAutoSaveTest, ACalmSectorSavesOnceAtTheFirstPass) {
    Enter("Shell Sector");
    RunRealSeconds(kFirstRefresh - 0.05);
    EXPECT_TRUE(writes.empty());
    // This ends 0.15 seconds past the first pass, after the check 0.05 seconds before it found
    // nothing.
    RunRealSeconds(0.2);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].path, "SaveFiles/Auto Save.json");
    EXPECT_EQ(writes[0].record.strings.at("AllEnemiesAreDone"), "Shell Sector");
    RunRealSeconds(8.0);
    EXPECT_EQ(writes.size(), 2u) << "one process, two writes: no second request while calm";
}

TEST_F(EnemyAllyListAutoSaveTest, WithAMissionRunningTheSectorNeverAsks) {
    ShipSpawner::missionInThisScene = true;
    Enter("Shell Sector");
    RunRealSeconds(kFirstRefresh + 6.0);
    EXPECT_TRUE(writes.empty());
}

TEST_F(EnemyAllyListAutoSaveTest, TheLastHostileShipGoneAsksAtTheNextPass) {
    Enter("Shell Sector");
    EnemyAllyList& lists = *EnemyAllyList::instance;
    lists.savedInStart = true;  // the sector was calm once already
    engine::GameObject* ship = engine::GameObject::Create("Pirate Ship");
    // The ship stays inactive throughout; its entry in allPirateSC is what keeps the sector from
    // being calm, and clearing the list ends that.
    ship->SetActive(false);
    lists.allPirateSC.emplace_back(ship->AddComponent<ShipController>());
    lists.MakeHostile("Pirate");
    RunRealSeconds(kFirstRefresh + 4.0);
    EXPECT_TRUE(writes.empty()) << "while a hostile ship remains";
    lists.allPirateSC.clear();
    RunGameSeconds(1.2);
    EXPECT_FALSE(writes.empty());
}

}  // namespace
