// The player's hits on ships of a side at peace: counted per ship, a warning once at 40, the
// side's hostility at 80 with the failure of its help task and of a running mission.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/PirateHunt.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/PageManager.h"
#include "tests/combat/CombatFixture.h"

namespace fleet::testing {
namespace {

// Fixture for hits on a peaceful side. Faction1 is the side under test, and its hostility is read
// from the player's enemy list.
class ProvocationTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        spawner = engine::GameObject::Create("Spawner")->AddComponent<ShipSpawner>();
    }

    PageManager* MakePageManager() {
        engine::GameObject* object = engine::GameObject::Create("Page Manager");
        // Off while the warning parts are wired up, so the manager wakes with its references
        // complete.
        object->SetActive(false);
        auto* manager = object->AddComponent<PageManager>();
        engine::GameObject* warning = engine::GameObject::Create("Warning", &object->transform());
        // The panel starts hidden, so finding it active later means a warning was shown.
        warning->SetActive(false);
        manager->warningTransform = &warning->transform();
        manager->warningText = engine::GameObject::Create("Text", &warning->transform())->AddComponent<engine::Text>();
        manager->warningFactionIcon =
            engine::GameObject::Create("Icon", &warning->transform())->AddComponent<engine::Image>();
        object->SetActive(true);
        return manager;
    }

    ShipController* Neutral(const std::string& name = "Neutral") {
        ShipDesign design;
        design.name = name;
        // Large enough that the hits of these tests cannot destroy the ship.
        design.hull = 10000;
        ShipController* ship = MakeShip(design);
        // The condition takes the page manager from the ship record when it starts.
        Frames(1);
        return ship;
    }

    // Each hit takes one hull point but adds 2 to the ship's count, so 20 hits reach 40 and 40
    // hits reach 80.
    static void HullHits(ShipController& ship, int hits) {
        for (int i = 0; i < hits; ++i) ship.shipStats->ChangeHull("Player", -1);
    }

    bool Hostile() const { return EnemyAllyList::Holds(lists->playerEnemies, "Faction1"); }

    ShipSpawner* spawner = nullptr;
};

// Expected state after a number of hull hits; the four rows below stand directly before and on
// each limit, with counts of 38, 40, 78 and 80.
struct ThresholdCase {
    int hullHits;
    bool warned;
    bool hostile;
};

class Thresholds : public ProvocationTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(Thresholds, WarnAtFortyAndTurnHostileAtEighty) {
    PageManager* manager = MakePageManager();
    ShipController* ship = Neutral();
    HullHits(*ship, GetParam().hullHits);
    EXPECT_EQ(ship->shipStats->damageByPlayerToThisShip, 2 * GetParam().hullHits);
    EXPECT_EQ(manager->warningMessageAlreadyShown, GetParam().warned);
    EXPECT_EQ(manager->warningTransform->gameObject().activeSelf(), GetParam().warned);
    EXPECT_EQ(Hostile(), GetParam().hostile);
    // The side must enter the lasting enemy list and not the temporary one.
    EXPECT_FALSE(EnemyAllyList::Holds(lists->playerEnemiesTmp, "Faction1"));
}

INSTANTIATE_TEST_SUITE_P(Hits, Thresholds,
                         ::testing::Values(ThresholdCase{19, false, false}, ThresholdCase{20, true, false},
                                           ThresholdCase{39, true, false}, ThresholdCase{40, true, true}));

TEST_F(ProvocationTest, WithoutAPageManagerThereIsNoWarningButStillHostility) {
    ShipController* ship = Neutral();
    // 39 hits make 78, two short of the limit. The shield hit and the energy hit together must
    // supply the rest, which shows that these count as well.
    HullHits(*ship, 39);
    EXPECT_FALSE(Hostile());
    ship->shipStats->ChangeShield("Player", -1.0f);
    ship->shipStats->ChangeEnergy("Player", -1.0f);
    EXPECT_TRUE(Hostile());
}

TEST_F(ProvocationTest, TheWarningComesOncePerSceneAndTheCountIsPerShip) {
    PageManager* manager = MakePageManager();
    ShipController* first = Neutral("First");
    ShipController* second = Neutral("Second");
    HullHits(*first, 20);
    ASSERT_TRUE(manager->warningMessageAlreadyShown);
    // The panel is hidden by hand, so a second warning would show up as the panel becoming active
    // again.
    manager->warningTransform->gameObject().SetActive(false);
    // This brings the second ship to 78, well past the warning limit. Added to the first ship's 40
    // it would be 118, so peace holds only if the counts are kept apart.
    HullHits(*second, 39);
    EXPECT_FALSE(manager->warningTransform->gameObject().activeSelf());
    EXPECT_FALSE(Hostile());
}

TEST_F(ProvocationTest, HostilityFailsTheSidesTaskAndTheRunningMission) {
    auto* missions = engine::GameObject::Create("Missions")->AddComponent<CheckForMissions>();
    missions->pirateHunt = engine::GameObject::Create("Hunt")->AddComponent<PirateHunt>();
    // The type names the mission that has to be failed; the log line checked at the end shows that
    // the call reached it.
    missions->missionType = "PirateHunt";
    ShipSpawner::missionInThisScene = true;
    // The help task comes from the same side that is about to turn hostile, which is why it must
    // be cleared.
    spawner->taskFrom = "Faction1";
    ShipController* ship = Neutral();
    HullHits(*ship, 40);
    EXPECT_TRUE(Hostile());
    EXPECT_TRUE(spawner->taskFrom.empty());
    EXPECT_FALSE(ShipSpawner::missionInThisScene);
    EXPECT_TRUE(log.Contains("PirateHunt: MissionFailed"));
}

// A scene, an attacker and a tag state, each row breaking one condition for counting.
struct NotCountedCase {
    const char* scene;
    const char* attacker;
    bool untagged;
};

class NotCounted : public ProvocationTest, public ::testing::WithParamInterface<NotCountedCase> {};

TEST_P(NotCounted, HitsOutsideTheRulesLeaveTheCountAlone) {
    if (std::string(GetParam().scene) != "Test") {
        // Reloading replaces the scene the fixture set up, so the spawner has to be made anew.
        Reload(GetParam().scene);
        spawner = engine::GameObject::Create("Spawner")->AddComponent<ShipSpawner>();
    }
    ShipController* ship = Neutral();
    if (GetParam().untagged) ship->gameObject().SetTag("Untagged");
    // 45 counted hits would give 90, past both limits, so a count of zero cannot come from too few
    // hits.
    for (int i = 0; i < 45; ++i) ship->shipStats->ChangeHull(GetParam().attacker, -1);
    EXPECT_EQ(ship->shipStats->damageByPlayerToThisShip, 0);
    EXPECT_FALSE(Hostile());
}

INSTANTIATE_TEST_SUITE_P(Cases, NotCounted,
                         ::testing::Values(NotCountedCase{"Tutorial", "Player", false},
                                           NotCountedCase{"Test", "", false}, NotCountedCase{"Test", "Pirate", false},
                                           NotCountedCase{"Test", "Player", true}));

TEST_F(ProvocationTest, HitsOnASideAlreadyAtWarAreOnlyCounted) {
    // The war is entered before the first hit, so the count still climbs to 90 but passes 40
    // without a warning.
    lists->playerEnemies.push_back("Faction1");
    PageManager* manager = MakePageManager();
    ShipController* ship = Neutral();
    HullHits(*ship, 45);
    EXPECT_EQ(ship->shipStats->damageByPlayerToThisShip, 90);
    EXPECT_FALSE(manager->warningMessageAlreadyShown);
}

}  // namespace
}  // namespace fleet::testing
