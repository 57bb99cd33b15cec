// A destroyed ship costs its side reputation and can rout its faction; a lost player ship leaves
// the roster, may complete a departure, and the loss of ships 1 to 3 ends the game.
#include <gtest/gtest.h>

#include "game/galaxy/AILerp.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/Escort.h"
#include "game/sector/HyperJumpExtras.h"
#include "game/state/Reputation.h"
#include "tests/sector/SpawnerFixture.h"

namespace fleet::testing {
namespace {

struct RoundingCase {
    std::int32_t damage, points;
};

class KillReputation : public ::testing::TestWithParam<RoundingCase> {};

// Exact halves go to the even neighbour: 125 / 50 = 2.5 gives 2 and 175 / 50 = 3.5 gives 4, while
// 25 / 50 = 0.5 gives 0. Other values round to the nearest, so 130 / 50 = 2.6 gives 3.
TEST_P(KillReputation, IsTheHitScoreOverFiftyHalvesToEven) {
    EXPECT_EQ(MainScript2::KillReputation(GetParam().damage), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(Table, KillReputation,
                         ::testing::Values(RoundingCase{125, 2}, RoundingCase{175, 4}, RoundingCase{25, 0},
                                           RoundingCase{75, 2}, RoundingCase{0, 0}, RoundingCase{130, 3}));

class Destruction : public SpawnerTest {
protected:
    void SetUp() override {
        SpawnerTest::SetUp();
        // All three reputations start at zero, so a value read after a kill is the change itself.
        // They are in place before the Reputation component is created.
        Saves::allSaves.ints = {{"ReputationFaction1", 0}, {"ReputationFaction2", 0}, {"ReputationPirate", 0}};
        engine::GameObject::Create("Reputation")->AddComponent<Reputation>();
        MakeSpawner();
    }

    // Makes a ship of the given side that neither turns nor moves, so its position and target
    // change only through the code under test.
    ShipController* Enemy(const std::string& name, const std::string& side) {
        ShipDesign design;
        design.name = name;
        design.tag = side;
        ShipController* ship = MakeShip(design);
        ship->disableRotationNMovement = true;
        return ship;
    }

    // The lookup inserts a zero for a key that is not there, so a misspelt key would read as no
    // change.
    static std::int32_t Rep(const std::string& key) { return Saves::allSaves.ints[key]; }
};

// f1 and f2 are the reputations expected with the two factions after the kill, both counted from
// zero.
struct KillCase {
    const char* name;
    std::string area;
    bool attacked;
    std::int32_t damage;
    std::int32_t f1, f2;
};

class KillCost : public Destruction, public ::testing::WithParamInterface<KillCase> {};

// The ship killed is always Faction1's. Its side loses the points only if the player has attacked
// it, and the faction owning the sector gains as many only if it is not the side that lost the
// ship.
TEST_P(KillCost, TheKilledSideLosesAndAnotherOwnerGains) {
    const KillCase& c = GetParam();
    node->isFaction1Area = c.area == "Faction1";
    node->isFaction2Area = c.area == "Faction2";
    ShipController* ship = Enemy("F1 Carrier", "Faction1");
    Frames(2);
    // Listing the side here is what makes it count as attacked. Without it, even a score of 175,
    // worth 4 points, changes nothing.
    if (c.attacked) lists->playerEnemiesTmp = {"Faction1"};
    ship->shipStats->damageByPlayerToThisShip = c.damage;
    ship->Killed();
    EXPECT_EQ(Rep("ReputationFaction1"), c.f1);
    EXPECT_EQ(Rep("ReputationFaction2"), c.f2);
    EXPECT_EQ(Rep("ReputationPirate"), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, KillCost,
                         ::testing::Values(KillCase{"half_rounds_down_to_even", "Faction2", true, 125, -2, 2},
                                           KillCase{"half_rounds_up_to_even", "Faction2", true, 175, -4, 4},
                                           KillCase{"own_sector_nobody_gains", "Faction1", true, 125, -2, 0},
                                           KillCase{"side_not_attacked_no_change", "Faction2", false, 175, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ownAfterLoss is the strength of the dying ship's side, and otherFaction that of the opposing
// faction. The player's strength counts against the side only when atWar is set.
struct RoutCase {
    const char* name;
    std::string side;
    float ownAfterLoss, otherFaction, player;
    bool atWar;
    bool routs;
};

class Rout : public Destruction, public ::testing::WithParamInterface<RoutCase> {};

// A faction routs when its enemies have more than twice its strength. At war, 1500 + 800 = 2300
// exceeds 2 * 1000; at peace, 1500 does not. Exactly 2000 against 1000 holds, and 2001 routs.
// Pirates stay whatever the odds.
TEST_P(Rout, AFactionOutnumberedMoreThanTwoToOneFleesTowardTheNearestNode) {
    const RoutCase& c = GetParam();
    engine::GameObject* marker = engine::GameObject::Create("Fleet Marker");
    pageManager->aILerp = marker->AddComponent<AILerp>();
    engine::GameObject* here = engine::GameObject::Create("Level 65");
    engine::GameObject* near = engine::GameObject::Create("Level 7");
    near->transform().SetPosition({3.0f, 4.0f, 0.0f});
    engine::GameObject* far = engine::GameObject::Create("Level 9");
    far->transform().SetPosition({30.0f, 40.0f, 0.0f});
    // Level 65 lies at the marker's own position, so it is closer than the rest and must be passed
    // over. The far node, 50 away, is listed before the near one, 5 away, so taking the first
    // remaining node would fail.
    pageManager->mapNodes = {here, far, near};
    ShipController* dying = Enemy("Dying", c.side);
    ShipController* other = Enemy("Other", c.side);
    Frames(3);
    // With no value of its own, the dying ship takes nothing off its side's strength, so the
    // figures set below are the ones compared.
    dying->totalValue = 0.0f;
    if (c.atWar) lists->playerEnemiesTmp = {c.side};
    const bool faction1 = c.side == "Faction1";
    ShipSpawner::faction1Strenght = faction1 ? c.ownAfterLoss : c.otherFaction;
    ShipSpawner::faction2Strenght = faction1 ? c.otherFaction : c.ownAfterLoss;
    ShipSpawner::pirateStrenght = c.side == "Pirate" ? c.ownAfterLoss : 0.0f;
    ShipSpawner::playerStrenght = c.player;
    // The escape shifts the target the ship already has, so the old one is kept for comparison.
    const engine::Vector3 target = other->target;
    dying->Killed();
    EXPECT_EQ(other->isEnemyFleeing, c.routs);
    if (!c.routs) {
        EXPECT_TRUE(ShipSpawner::enemyFleetJumpedToSceneName.empty());
        return;
    }
    EXPECT_EQ(other->mode, ShipMode::Idle);
    EXPECT_EQ(ShipSpawner::enemyFleetJumpedToSceneName, "Level 7");
    // The direction to Level 7 is (3, 4) / 5 = (0.6, 0.8), and 600 units along it give the shifts
    // of 360 and 480.
    EXPECT_NEAR(other->target.x, target.x + 360.0f, 0.01f);
    EXPECT_NEAR(other->target.y, target.y + 480.0f, 0.01f);
    // The rout is for the survivors; the ship whose loss caused it is not set fleeing.
    EXPECT_FALSE(dying->isEnemyFleeing);
}

INSTANTIATE_TEST_SUITE_P(Table, Rout,
                         ::testing::Values(RoutCase{"player_at_war_tips_it", "Faction1", 1000, 1500, 800, true, true},
                                           RoutCase{"player_at_peace", "Faction1", 1000, 1500, 800, false, false},
                                           RoutCase{"exactly_twice_holds", "Faction2", 1000, 2000, 0, false, false},
                                           RoutCase{"faction2_outnumbered", "Faction2", 1000, 2001, 0, false, true},
                                           RoutCase{"pirates_never_rout", "Pirate", 10, 100000, 100000, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two routines compete for this ship, the escape jump and the destruction. Killed must win even in
// mid-glide: the ship must not be added to enemiesFromPrevScene as one that got away, and its
// destruction must run to the end.
TEST_F(Destruction, AShipKilledDuringItsEscapeGlideIsDestroyedNotCountedAsFled) {
    ShipController* ship = Enemy("Fleeing", "Faction1");
    Frames(2);
    ship->target = {100.0f, 0.0f, 0.0f};
    auto* companion = ship->GetComponent<MainScript2>();
    companion->StartRoutine(companion->HyperJumpEnemy());
    RunGameSeconds(4.2);
    // Guards the test's premise: if the ship were still waiting to glide, the kill would not meet
    // the case at all.
    ASSERT_GT(ship->transform().position().x, 1.0f) << "the glide has begun";
    ship->Killed();
    RunGameSeconds(8.0);
    EXPECT_TRUE(ShipSpawner::enemiesFromPrevScene.empty());
    EXPECT_FALSE(ship->gameObject().activeSelf());
    EXPECT_TRUE(ship->isKilled);
    // The destruction ran to its end: the wreck is asked for.
    EXPECT_TRUE(log.ContainsError("MainScript2: Fleeing has no destroyedPrefab"));
}

// Adds a fleet of four, the game over page and an escort mission to the destroyed-ship setup. Ship
// 4 has the escort freighter's place, whose loss fails the mission.
class PlayerLoss : public Destruction {
protected:
    void SetUp() override {
        Destruction::SetUp();
        engine::GameObject* extrasObject = engine::GameObject::Create("Jump Extras");
        extras = extrasObject->AddComponent<HyperJumpExtras>();
        gameOver = engine::GameObject::Create("Game Over Page");
        gameOver->SetActive(false);
        pageManager->gameOverPage = gameOver;
        engine::GameObject* missions = engine::GameObject::Create("Mission Controller");
        missions->AddComponent<CheckForMissions>()->escort = missions->AddComponent<Escort>();
        for (int n = 1; n <= 4; ++n) fleet[n] = FleetShip(n, {10.0f * static_cast<float>(n), 0.0f, 0.0f});
        Frames(2);
    }

    // Puts a ship into the state it has once its explosions are over, then hands it on as the
    // destruction does. The routine is started on the extras object, which stays active, not on
    // the ship just switched off.
    void Lose(int n) {
        fleet[n]->gameObject().SetActive(false);
        extras->StartRoutine(extras->CheckIfShouldHyperJump(fleet[n], selection));
    }

    HyperJumpExtras* extras = nullptr;
    engine::GameObject* gameOver = nullptr;
    // Indexed by ship number, 1 to 4; element 0 stays null.
    ShipController* fleet[5] = {};
};

struct LossCase {
    const char* name;
    std::vector<int> lost;
    bool gameOver;
    bool escortFailed;
};

class Losses : public PlayerLoss, public ::testing::WithParamInterface<LossCase> {};

// The game ends when ships 1, 2 and 3 are all gone, even with the freighter alive. Losing ship 3
// alone only empties its slot, and losing the freighter fails the escort without ending the game.
TEST_P(Losses, EmptyTheirSlotsAndEndTheGameOnlyWhenShipsOneToThreeAreGone) {
    const LossCase& c = GetParam();
    // All losses are started before a frame runs, so the routines have to cope with several ships
    // leaving the roster together.
    for (int n : c.lost) Lose(n);
    Frames(1);
    for (int n : c.lost) {
        EXPECT_FALSE(BuyShipButton::RosterSlot(n)) << n;
        EXPECT_FALSE(selection->IsSlotSelected(n)) << n;
    }
    EXPECT_EQ(BuyShipButton::allSC.size(), 4u - c.lost.size());
    EXPECT_EQ(gameOver->activeSelf(), c.gameOver);
    EXPECT_EQ(log.Contains("Escort: MissionFailed"), c.escortFailed);
}

INSTANTIATE_TEST_SUITE_P(Table, Losses,
                         ::testing::Values(LossCase{"ship_3_of_three", {3}, false, false},
                                           LossCase{"escort_freighter", {4}, false, true},
                                           LossCase{"ships_1_to_3_freighter_lives", {1, 2, 3}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ships 2 to 4 are lost first, so the carrier's removal is what ends the game. One second after
// the kill it is still in the roster, because the explosions come before the handover; at eight
// seconds it is gone.
TEST_F(PlayerLoss, ADestroyedCarrierIsHandedToTheJumpExtrasAfterItsExplosions) {
    for (int n : {2, 3, 4}) Lose(n);
    fleet[1]->Killed();
    RunGameSeconds(1.0);
    EXPECT_TRUE(BuyShipButton::ship1SC);
    RunGameSeconds(7.0);
    EXPECT_FALSE(BuyShipButton::ship1SC);
    EXPECT_FALSE(fleet[1]->gameObject().activeSelf());
    EXPECT_TRUE(gameOver->activeSelf());
}

TEST_F(PlayerLoss, TheLastShipPendingInADepartureCompletesItAndTheFlightStartsTwoSecondsLater) {
    engine::GameObject* mover = engine::GameObject::Create("Map Frame");
    pageManager->targetMover = mover->AddComponent<TargetMover>();
    pageManager->targetMover->isPreparingHyperJump = true;
    // One ship is still to go, so the loss of ship 3 takes the count from 1 to 0 and completes the
    // departure.
    pageManager->targetMover->tempShipCount = 1;
    engine::GameObject* block = engine::GameObject::Create("Click Block");
    block->SetActive(false);
    pageManager->targetMover->clickBlock = block;
    pageManager->aILerp = engine::GameObject::Create("Fleet Marker")->AddComponent<AILerp>();
    pageManager->mapAStar = engine::GameObject::Create("Map View");
    Lose(3);
    // At 1.9 s the flight must not have begun. The next check comes at 2.2 s, after the click
    // block at two seconds and the marker's click a tenth later.
    RunGameSeconds(1.9);
    EXPECT_FALSE(block->activeSelf());
    EXPECT_FALSE(pageManager->aILerp->isClicked);
    RunGameSeconds(0.3);
    EXPECT_TRUE(block->activeSelf());
    // Clicked, the marker takes off a tenth of a second later.
    EXPECT_TRUE(pageManager->aILerp->isClicked);
    EXPECT_EQ(pageManager->targetMover->tempShipCount, 0);
    // Ships 1 and 2 are still alive, so the loss completes the departure without ending the game.
    EXPECT_FALSE(gameOver->activeSelf());
}

}  // namespace
}  // namespace fleet::testing
