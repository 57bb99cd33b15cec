// The sector fills with its owner's ships up to the target drawn from the player's strength; the
// runs stop on a ship that adds nothing and at their cap; the presence panel follows the ships.
#include <gtest/gtest.h>

#include <numeric>

#include "tests/sector/SpawnerFixture.h"

namespace fleet::testing {
namespace {

// Shares the start-and-wait step and the value total among the tests. Sector flags on the node are
// set before MakeSpawner, and the player's strength before Spawn.
class SectorSpawning : public SpawnerTest {
protected:
    // Starts the spawning and lets every run end (ships come 0.03 s of real time apart).
    void Spawn() {
        spawner->StartSpawning();
        // Long enough for the longest run: 40 ships at 0.03 s apart take 1.2 s.
        RunGameSeconds(3.0);
    }

    static float Sum(const std::vector<ShipController*>& ships) {
        return std::accumulate(ships.begin(), ships.end(), 0.0f,
                               [](float sum, const ShipController* ship) { return sum + ship->totalValue; });
    }
};

// One row of the table: the player's strength and the number of ships, worth 3000 each, that it
// should bring.
struct TotalCase {
    const char* name;
    float player;
    std::size_t ships;
};

class SpawnTotals : public SectorSpawning, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(SpawnTotals, TheOwnersShipsReachTheTargetAndNotOneMore) {
    const TotalCase& c = GetParam();
    node->isFaction1Area = true;
    MakeSpawner();
    ShipSpawner::playerStrenght = c.player;
    // The target follows from the strength set just above, so the order matters. A strength of
    // 7500 gives 0.7 * 7500 = 5250, which one ship of 3000 misses and two ships reach.
    const float target = ShipSpawner::SetStrenght();
    Spawn();
    const std::vector<ShipController*> ships = SideShips("Faction1");
    ASSERT_EQ(ships.size(), c.ships);
    const float sum = Sum(ships);
    EXPECT_GE(sum, target);
    // Without the last ship the target was not yet reached.
    if (ships.size() > 1) {
        // A single ship is exempt: with no strength the target is 0 and one ship still comes, and
        // 0 without it is not below 0.
        EXPECT_LT(sum - ships.back()->totalValue, target);
    }
    for (const ShipController* ship : ships) {
        EXPECT_FLOAT_EQ(ship->totalValue, 3000.0f);
        // Each ship must know its spawner, through which the presence panel is refreshed when the
        // ship goes.
        EXPECT_EQ(ship->shipSpawner.get(), spawner);
    }
    EXPECT_TRUE(lists->isFaction1Present);
    EXPECT_TRUE(SideShips("Faction2").empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SpawnTotals,
                         ::testing::Values(TotalCase{"no_player_strength_one_ship", 0.0f, 1},
                                           TotalCase{"target_below_one_ship", 4000.0f, 1},
                                           TotalCase{"target_of_16000", 20000.0f, 6},
                                           TotalCase{"target_between_one_and_two_ships", 7500.0f, 2},
                                           TotalCase{"target_met_exactly", 15000.0f, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectorSpawning, TheSecondFactionFillsToTheFullTargetOnItsOwn) {
    node->isFaction1Area = true;
    MakeSpawner().spawnFaction2 = true;
    ShipSpawner::playerStrenght = 20000.0f;
    Spawn();
    EXPECT_EQ(SideShips("Faction1").size(), 6u);
    // The second faction gets the whole target of 16000 and not a share: five ships make 15000, so
    // each side needs a sixth.
    EXPECT_EQ(SideShips("Faction2").size(), 6u);
    EXPECT_TRUE(lists->isFaction2Present);
}

TEST_F(SectorSpawning, ABeatenOwnerWithoutASecondFactionBringsNobodyAndNoPursuers) {
    node->isFaction1Area = true;
    // The stored value is the name of the sector in which the owner was beaten, here the test
    // scene's own.
    Saves::allSaves.strings["Faction1Done"] = "Test";
    MakeSpawner();
    ShipSpawner::playerStrenght = 20000.0f;
    Spawn();
    EXPECT_TRUE(SideShips("Faction1").empty());
    // The step for ships from the last sector is not reached either, unlike in the pirate sector
    // below.
    EXPECT_FALSE(spawner->isPrevSceneShipsSpawned);
}

TEST_F(SectorSpawning, APirateSectorAlwaysGetsOnePirateEvenWithoutATarget) {
    node->isPirateArea = true;
    MakeSpawner();
    Spawn();
    // No strength is set, so this ship comes from the rule that a run brings at least one.
    EXPECT_EQ(SideShips("Pirate").size(), 1u);
    EXPECT_TRUE(lists->isPiratePresent);
    EXPECT_TRUE(spawner->isPrevSceneShipsSpawned);
}

TEST_F(SectorSpawning, ARunStopsAtAShipThatAddsNoValue) {
    node->isFaction1Area = true;
    // The last argument leaves the ship without value, so the sum could never grow towards the
    // target.
    MakeSpawner().faction1Prefab = {Warship("Empty Hull", "Faction1", false)};
    ShipSpawner::playerStrenght = 20000.0f;
    Spawn();
    // Two and not one: the first ship comes in any case, and the run ends on the second.
    EXPECT_EQ(SideShips("Faction1").size(), 2u);
    EXPECT_TRUE(log.ContainsError("adds no value; the spawn run stops"));
}

TEST_F(SectorSpawning, ARunStopsAtItsCapAndSaysSo) {
    node->isFaction1Area = true;
    engine::GameObject* cheap = Warship("Cheap", "Faction1", false);
    // At a value of 1 the target of 16000 would take 16000 ships, so the cap has to end the run.
    cheap->GetComponent<ShipController>()->totalValue = 1.0f;
    MakeSpawner().faction1Prefab = {cheap};
    ShipSpawner::playerStrenght = 20000.0f;
    Spawn();
    EXPECT_EQ(SideShips("Faction1").size(), static_cast<std::size_t>(ShipSpawner::kMaxShipsPerRun));
    EXPECT_TRUE(log.ContainsError("ShipSpawner: a spawn run stopped at 40 ships"));
}

TEST_F(SectorSpawning, ANewGamesFirstSectorPausesOnceItsShipsAreSpawned) {
    node->isFaction1Area = true;
    MakeSpawner().spawnFaction2 = true;
    pageManager->isFirstIntroScene = true;
    spawner->StartSpawning();
    RunGameSeconds(0.1);
    EXPECT_FALSE(pageManager->isInGamePause);
    // The pause is not there after 0.1 s but is after another half second of real time, which
    // leaves room for both factions' ships to come first.
    RunRealSeconds(0.5);
    EXPECT_TRUE(pageManager->isInGamePause);
    // With no strength set, each faction brings its one ship.
    EXPECT_EQ(SideShips("Faction1").size(), 1u);
    EXPECT_EQ(SideShips("Faction2").size(), 1u);
}

TEST_F(SectorSpawning, AMissionInTheSectorSpawnsNothing) {
    node->isFaction1Area = true;
    MakeSpawner();
    // The flag is static and read once spawning starts, so setting it after MakeSpawner is early
    // enough.
    ShipSpawner::missionInThisScene = true;
    ShipSpawner::playerStrenght = 20000.0f;
    Spawn();
    EXPECT_TRUE(SideShips("Faction1").empty());
}

TEST_F(SectorSpawning, ThePresencePanelShowsASideOnlyWhileOneOfItsShipsIsActive) {
    MakeSpawner();
    engine::GameObject* panel = engine::GameObject::Create("Sides");
    // The children carry the sides' tags as names, by which the panel entries are found.
    for (const char* side : {"Faction1", "Faction2", "Pirate"}) engine::GameObject::Create(side, &panel->transform());
    spawner->attackOrNotPanel = panel;
    engine::GameObject* button = engine::GameObject::Create("Help");
    button->SetActive(false);
    spawner->helpFactionButton = button;
    ShipSpawner::playerStrenght = 20000.0f;

    // The default design already belongs to Faction1; the pirate below needs its tag changed.
    ShipDesign f1;
    ShipController* first = MakeShip(f1);
    // This link lets a ship report back when it is switched off. Without it the checks at the end
    // would see an outdated panel.
    first->shipSpawner = spawner;
    ShipDesign pirate;
    pirate.tag = "Pirate";
    ShipController* second = MakeShip(pirate);
    second->shipSpawner = spawner;
    spawner->CheckIfFactionShipExist();
    EXPECT_TRUE(panel->transform().Find("Faction1")->gameObject().activeSelf());
    EXPECT_FALSE(panel->transform().Find("Faction2")->gameObject().activeSelf());
    EXPECT_TRUE(panel->transform().Find("Pirate")->gameObject().activeSelf());
    // The help button is shown while two sides are present, and goes again when the pirate leaves.
    EXPECT_TRUE(button->activeSelf());

    // No call to CheckIfFactionShipExist follows: deactivating the ship has to refresh the panel
    // by itself.
    second->gameObject().SetActive(false);
    EXPECT_FALSE(panel->transform().Find("Pirate")->gameObject().activeSelf());
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
}  // namespace fleet::testing
