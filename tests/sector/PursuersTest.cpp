// Ships carried over from the last sector: fled enemies among the sector's own, followers after a
// countdown from 300 units out; and the escort freighter joining the fleet as ship 4.
#include <gtest/gtest.h>

#include "game/galaxy/TargetMover.h"
#include "game/state/Helper.h"
#include "tests/sector/SpawnerFixture.h"

namespace fleet::testing {
namespace {

// Adds what an arrival needs to the spawner scene: a marker template and a countdown text, both
// inactive until the spawner shows them, and a fixed exit direction. The spawner must exist before
// the two are handed to it.
class Pursuers : public SpawnerTest {
protected:
    void SetUp() override {
        SpawnerTest::SetUp();
        MakeSpawner();
        mark = engine::GameObject::Create("Entering Mark");
        mark->SetActive(false);
        spawner->hostileShipEnteringMark = mark;
        engine::GameObject* textObject = engine::GameObject::Create("Countdown");
        textObject->SetActive(false);
        countdown = textObject->AddComponent<engine::Text>();
        spawner->shipsEnteringSectorTxt = countdown;
        // A fixed direction along +x makes the arrival point predictable: the followers come in at
        // the group's x plus 300.
        TargetMover::targetDirExit = {1.0f, 0.0f, 0.0f};
    }

    static std::vector<engine::GameObject*> Marks() {
        std::vector<engine::GameObject*> marks;
        for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true))
            if (t->gameObject().name() == "Entering Mark(Clone)") marks.push_back(&t->gameObject());
        return marks;
    }

    // The size check comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    static bool EndsWith(const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    engine::GameObject* mark = nullptr;
    engine::Text* countdown = nullptr;
};

TEST_F(Pursuers, FollowersAreAnnouncedCountedDownAndGlideInWithTheirCondition) {
    // The lists run in parallel: index 0 of the names, hulls, shields and energies describes one
    // ship, so the first arrival must have hull 40.
    ShipSpawner::enemiesFollowingPlayer = {"F1 Warship(Clone)", "F1 Warship(Clone)"};
    ShipSpawner::enemyFollowingHulls = {40, 70};
    ShipSpawner::enemyFollowingShields = {5.0f, 6.0f};
    ShipSpawner::enemyFollowingEnergies = {10.0f, 11.0f};
    ShipSpawner::factionFollowingPlayer = "Faction1";
    ShipSpawner::factionFollowingPlayerLocalized = "Sentinels";
    lists->playerEnemies = {"Faction1"};
    // Read before the routine starts, as the centre against which marks and arrivals are measured.
    const engine::Vector3 group = waypoints->transform().position();
    spawner->StartRoutine(spawner->EnemiesFollowingPlayer({}));

    // No frame has been run yet, so these checks cover what the routine does before its first
    // wait.
    EXPECT_TRUE(lists->hostileShipEnteringSector);
    EXPECT_TRUE(lists->isFaction1Present);
    const auto marks = Marks();
    ASSERT_EQ(marks.size(), 2u);
    for (const engine::GameObject* m : marks) {
        EXPECT_TRUE(m->activeSelf());
        // The marks are scattered around the waypoint group, at most 70 units away on each axis.
        EXPECT_LE(std::abs(m->transform().position().x - group.x), 70.0f);
        EXPECT_LE(std::abs(m->transform().position().y - group.y), 70.0f);
    }
    EXPECT_TRUE(countdown->gameObject().activeSelf());
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // prefix.
    EXPECT_EQ(countdown->text.rfind("Sentinels ", 0), 0u);
    EXPECT_TRUE(EndsWith(countdown->text, " 5"));
    EXPECT_EQ(countdown->color, Helper::enemyColor);
    // The extra 0.05 s puts the check clear of the one-second tick.
    RunGameSeconds(1.05);
    EXPECT_TRUE(EndsWith(countdown->text, " 4"));
    EXPECT_TRUE(SideShips("Faction1").empty());

    // 5.05 s in total, just past the count of five: the text is gone and the first follower is
    // there, but not yet the second.
    RunGameSeconds(4.0);
    EXPECT_FALSE(countdown->gameObject().activeSelf());
    auto arrived = SideShips("Faction1");
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_NEAR(arrived[0]->transform().position().x, group.x + 300.0f, 30.0f);
    EXPECT_EQ(arrived[0]->shipStats->hullShip, 40);
    // Rotation is held while the ship glides in and is released once it has reached its mark.
    EXPECT_TRUE(arrived[0]->disableRotation);

    RunGameSeconds(0.6);
    EXPECT_FALSE(arrived[0]->disableRotation);
    // The ship covers nearly 300 units in about 0.6 s and ends close to the first mark, which is
    // then hidden. Arrivals and marks are therefore paired by index.
    EXPECT_LT((arrived[0]->transform().position() - marks[0]->transform().position()).magnitude(), 25.0f);
    EXPECT_FALSE(marks[0]->activeSelf());

    RunGameSeconds(9.0);
    // Fetched again because the earlier vector was filled before the second ship came.
    arrived = SideShips("Faction1");
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_FALSE(lists->hostileShipEnteringSector);
    EXPECT_TRUE(ShipSpawner::enemiesFollowingPlayer.empty());
    EXPECT_TRUE(ShipSpawner::enemyFollowingHulls.empty());
}

// One row of the table: the sector the enemies jumped to and how many of them should appear in
// this one.
struct FledCase {
    const char* name;
    std::string jumpedTo;
    std::size_t appear;
};

class FledEnemies : public Pursuers, public ::testing::WithParamInterface<FledCase> {};

TEST_P(FledEnemies, ReappearOnlyInTheSectorTheyJumpedToAndTheListsEmptyEitherWay) {
    const FledCase& c = GetParam();
    // The second name matches no template. It must be reported and skipped without stopping the
    // ship before it, so two entries give one ship.
    ShipSpawner::enemiesFromPrevScene = {"F2 Warship(Clone)", "Unknown(Clone)"};
    ShipSpawner::prevSceneEnemyHulls = {33, 1};
    ShipSpawner::prevSceneEnemyShields = {4.0f, 1.0f};
    ShipSpawner::prevSceneEnemyEnergies = {8.0f, 1.0f};
    ShipSpawner::enemyFleetJumpedToSceneName = c.jumpedTo;
    // The argument is the point around which fled enemies reappear; the check below allows 100
    // units in x around 120.
    spawner->StartRoutine(spawner->EnemiesFollowingPlayer({120.0f, -120.0f, 0.0f}));
    Frames(1);
    const auto ships = SideShips("Faction2");
    ASSERT_EQ(ships.size(), c.appear);
    // Checked before the early return because the list must be emptied in both cases, or the ships
    // would turn up again in a later sector.
    EXPECT_TRUE(ShipSpawner::enemiesFromPrevScene.empty());
    if (c.appear == 0) return;
    EXPECT_EQ(ships[0]->shipStats->hullShip, 33);
    EXPECT_FLOAT_EQ(ships[0]->totalValue, 3000.0f);
    EXPECT_LE(std::abs(ships[0]->transform().position().x - 120.0f), 100.0f);
    EXPECT_TRUE(lists->isFaction2Present);
    EXPECT_TRUE(log.ContainsError("Unknown(Clone)"));
}

INSTANTIATE_TEST_SUITE_P(Table, FledEnemies,
                         ::testing::Values(FledCase{"into_this_sector", "Test", 1},
                                           FledCase{"into_another_sector", "Level 9", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mission blocks the arrivals but must not consume the lists: the one follower is still stored
// after three seconds, and no ship has come.
TEST_F(Pursuers, AMissionKeepsTheCarriedListsForTheNextSector) {
    node->isFaction1Area = true;
    ShipSpawner::missionInThisScene = true;
    ShipSpawner::enemiesFollowingPlayer = {"F1 Warship(Clone)"};
    spawner->StartSpawning();
    RunGameSeconds(3.0);
    EXPECT_EQ(ShipSpawner::enemiesFollowingPlayer.size(), 1u);
    EXPECT_TRUE(SideShips("Faction1").empty());
}

TEST_F(Pursuers, TheEscortFreighterJoinsAsShipFourFromBeyondItsSlot) {
    ShipDesign design;
    design.name = "F2 Escort";
    design.tag = "Player";
    design.kind = Kind::PlayerCarrier;
    engine::GameObject* freighterTemplate = MakeShipObject(design);
    freighterTemplate->GetComponent<ShipController>()->isEscortFreighterF2 = true;
    // Stops the ship from steering itself, so the distances measured below come from the fly-in
    // alone.
    freighterTemplate->GetComponent<ShipController>()->disableRotationNMovement = true;
    freighterTemplate->GetComponent<MainScript2>()->lineObject = lineTemplate;
    spawner->freighterF2 = freighterTemplate;
    const engine::Vector3 slot = waypoints->Slot(4)->position();
    const engine::Vector3 group = waypoints->transform().position();

    spawner->FreighterSpawn("Faction2");
    EXPECT_TRUE(Saves::allSaves.bools["EscortMissionIsOn"]);
    EXPECT_EQ(Saves::GetString("SlotShip4Slot"), "F2 Escort");
    ShipController* freighter = BuyShipButton::ship4SC.get();
    ASSERT_NE(freighter, nullptr);
    EXPECT_EQ(freighter->shipNumber, 4);
    EXPECT_EQ(freighter->targetWaypoint.get(), waypoints->Slot(4).get());
    // The freighter is entered both in its numbered slot and at the end of the list of all ships.
    EXPECT_EQ(BuyShipButton::allSC.back().get(), freighter);
    EXPECT_TRUE(selection->isShip4Selected);
    const engine::Vector3 start = freighter->transform().position();
    EXPECT_NEAR((start - slot).magnitude(), 300.0f, 0.01f);
    // The start lies on the far side of the slot as seen from the group, so the ship flies inwards
    // and does not cross the formation.
    EXPECT_GT((start - group).magnitude(), (slot - group).magnitude());

    // The ship waits at its start for at least 0.9 s; by 1.6 s it has covered most of the 300
    // units.
    RunGameSeconds(0.9);
    EXPECT_NEAR((freighter->transform().position() - start).magnitude(), 0.0f, 0.01f);
    RunGameSeconds(0.7);
    EXPECT_LT((freighter->transform().position() - slot).magnitude(), 20.0f);
}

}  // namespace
}  // namespace fleet::testing
