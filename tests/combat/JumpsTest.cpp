/*
 * Checks how a player carrier's hull, shield and energy pass between the ship and Saves::allSaves
 * at scene changes, auto saves and sales. Each stat has two entries per ship, one written by a
 * jump and one, marked "Main", by the auto save. Tests of the restore fill the saves or settings
 * first and then make the ship, which has its values after one frame. Tests of the saving change
 * the ship's fields and read the entries back.
 */
#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/GameResources.h"
#include "game/state/Saves.h"
#include "tests/combat/CombatFixture.h"

using namespace fleet;
using fleet::testing::Kind;

namespace {

// The player's carrier "Carrier(Clone)" in fleet slot 1: its key is "Carrier(Clone)1".
class JumpsTest : public fleet::testing::CombatTest {
protected:
    static inline const std::string kKey = "Carrier(Clone)1";

    // Runs one frame before returning, so the caller sees the condition after the restore. Entries
    // meant for the ship must therefore be stored before this call. The name and number must add
    // up to kKey.
    ShipStats& Carrier() {
        ShipStats& stats = *MakeShip({.name = "Carrier(Clone)",
                                      .tag = "Player",
                                      .kind = Kind::PlayerCarrier,
                                      .hull = 100,
                                      .shield = 50,
                                      .energy = 40,
                                      .shipNumber = 1})
                                ->shipStats;
        Frames(1);
        return stats;
    }
    // The set's name goes between stat and key: "Main" gives "HullMainCarrier(Clone)1", while ""
    // gives the jump entry "HullCarrier(Clone)1".
    static void Store(const std::string& set, float hull, float shield, float energy) {
        Saves::allSaves.floats["Hull" + set + kKey] = hull;
        Saves::allSaves.floats["Shield" + set + kKey] = shield;
        Saves::allSaves.floats["Energy" + set + kKey] = energy;
    }
    // at() throws on an absent entry, so a value that was not saved fails the test instead of
    // reading as 0.
    static float Stored(const std::string& name) { return Saves::allSaves.floats.at(name + kKey); }
};

TEST_F(JumpsTest, TheConditionComesBackInWholeNumbersFromTheSetTheSceneCallsFor) {
    struct Case {
        bool firstScene, mainSet, jumpSet;
        int hull;
    };
    const Case cases[] = {
        {true, true, true, 20},    // the first scene after a load takes the auto save's set
        {true, false, true, 37},   // without it, the set of the last jump
        {false, true, true, 37},   // any later scene takes the jump set
        {false, true, false, 100}, // and starts full without one
        {true, false, false, 100},
    };
    for (const Case& c : cases) {
        // The saves outlive each round, so a set left from the case before would be restored in
        // this one.
        Saves::allSaves.floats.clear();
        GameResources::isFirstScene = c.firstScene;
        if (c.mainSet) Store("Main", 20, 10, 10);
        if (c.jumpSet) Store("", 37, 12.9f, 5.5f);
        ShipStats& stats = Carrier();
        EXPECT_EQ(stats.hullShip, c.hull) << c.firstScene << c.mainSet << c.jumpSet;
        if (c.hull == 37) {
            // The fields drop the fraction, 12.9 to 12 and 5.5 to 5, while the slider keeps the
            // stored 12.9.
            EXPECT_EQ(stats.shieldShip, 12.0f);
            EXPECT_EQ(stats.energyShip, 5.0f);
            EXPECT_FLOAT_EQ(stats.sliderShield->value(), 12.9f);
        }
        stats.shipController->gameObject().SetActive(false);
    }
}

TEST_F(JumpsTest, AStoredValueAboveTheBarsRangeComesBackAsItsTopAndALowHullSmokes) {
    Store("", 5000, 3, 2);
    ShipStats& stats = Carrier();
    // The cap is the bar's range and not the design's hull of 100.
    EXPECT_EQ(stats.hullShip, static_cast<int>(kBarRange));
    Saves::allSaves.floats.clear();
    stats.shipController->gameObject().SetActive(false);
    Store("", 4, 3, 2);
    // Nothing hits this ship: a restored hull of 4 out of 100 is enough to set the flag.
    EXPECT_TRUE(Carrier().isShipUnderFire);
}

TEST_F(JumpsTest, AJumpStoresTheBaseValuesAndASaleForgetsThemButNotTheAutoSave) {
    ShipStats& stats = Carrier();
    stats.hullShip = 37;
    stats.shieldShip = 12.9f;
    // The extra 30 must stay out of the save: the stored shield is 12.9, not 42.9.
    stats.additionalShields = 30;
    stats.energyShip = 5.5f;
    stats.SaveStatsAfterJump();
    EXPECT_EQ(Stored("Hull"), 37.0f);
    EXPECT_FLOAT_EQ(Stored("Shield"), 12.9f);
    EXPECT_FLOAT_EQ(Stored("Energy"), 5.5f);
    Store("Main", 1, 1, 1);
    stats.DeleteShipStats();
    EXPECT_FALSE(Saves::allSaves.floats.count("Hull" + kKey));
    EXPECT_FALSE(Saves::allSaves.floats.count("Energy" + kKey));
    EXPECT_TRUE(Saves::allSaves.floats.count("HullMain" + kKey));
}

TEST_F(JumpsTest, AnAutoSaveInACalmSectorStoresFullShieldAndEnergyTwoRealSecondsLater) {
    ShipStats& stats = Carrier();
    stats.hullShip = 60;
    stats.shieldShip = 10;
    stats.energyShip = 4;
    // The routine runs on an object of its own, so it does not depend on the ship staying alive.
    auto* autoSave = engine::GameObject::Create("Auto Save")->AddComponent<ShipSpawner>();
    autoSave->StartRoutine(stats.SaveHullNShiedMain());
    // Waits of 1.9 and then 0.2 seconds bracket the two-second delay: nothing is written at 1.9,
    // everything by 2.1.
    RunRealSeconds(1.9);
    EXPECT_FALSE(Saves::allSaves.floats.count("HullMain" + kKey));
    RunRealSeconds(0.2);
    // The hull is stored as it stands, but shield 10 and energy 4 become the full 50 and 40.
    EXPECT_EQ(Stored("HullMain"), 60.0f);
    EXPECT_EQ(Stored("ShieldMain"), 50.0f);
    EXPECT_EQ(Stored("EnergyMain"), 40.0f);
    RunGameSeconds(1.1);
    EXPECT_FLOAT_EQ(stats.sliderShield->value(), 50.0f);

    stats.shieldShip = 10;
    stats.shipController->isDefenceOn = false;  // no recharge in between
    // A hostile tag plus a ship carrying it turns the sector into a fight, so this save overwrites
    // the earlier 50 with the current 10.
    lists->MakeHostile("Faction1");
    MakeShip({.name = "Enemy", .tag = "Faction1"});
    autoSave->StartRoutine(stats.SaveHullNShiedMain());
    RunRealSeconds(2.1);
    EXPECT_EQ(Stored("ShieldMain"), 10.0f) << "during a fight the current values";
}

TEST_F(JumpsTest, AnAutoSaveOfAShipSoldMeanwhileWritesNothing) {
    ShipStats& stats = Carrier();
    auto* autoSave = engine::GameObject::Create("Auto Save")->AddComponent<ShipSpawner>();
    autoSave->StartRoutine(stats.SaveHullNShiedMain());
    // The ship goes while the routine is still waiting, so the routine has to notice the loss
    // before it writes.
    engine::Destroy(&stats.shipController->gameObject());
    RunRealSeconds(2.5);
    EXPECT_FALSE(Saves::allSaves.floats.count("HullMain" + kKey));
}

// The six older settings are taken over together, once, each absent one as 0.
TEST_F(JumpsTest, TheOlderSettingsAreTakenOverOnceWithAbsentOnesAsZero) {
    engine::Settings::SetFloat("EnergyMain" + kKey, 30);
    engine::Settings::SetFloat("HullMain" + kKey, 70);
    engine::Settings::SetFloat("Hull" + kKey, 55);
    GameResources::isFirstScene = true;
    ShipStats& stats = Carrier();
    EXPECT_EQ(Stored("EnergyMain"), 30.0f);
    EXPECT_EQ(Stored("HullMain"), 70.0f);
    EXPECT_EQ(Stored("Hull"), 55.0f);
    EXPECT_EQ(Stored("ShieldMain"), 0.0f);
    EXPECT_EQ(Stored("Shield"), 0.0f);
    EXPECT_EQ(Stored("Energy"), 0.0f);
    // The takeover erases EnergyMain from the settings but leaves HullMain there, so the two must
    // not be expected to vanish together.
    EXPECT_FALSE(engine::Settings::HasKey("EnergyMain" + kKey));
    EXPECT_TRUE(engine::Settings::HasKey("HullMain" + kKey));
    EXPECT_EQ(stats.hullShip, 70);
    // An absent setting counts as a stored 0, so the shield comes back empty and not at its full
    // 50.
    EXPECT_EQ(stats.shieldShip, 0.0f);
    EXPECT_EQ(stats.energyShip, 30.0f);
}

TEST_F(JumpsTest, OnlyPlayerCarriersAreRestored) {
    // The entry matches the enemy's key exactly, so a hull of 100 shows that it was ignored and
    // not merely missed.
    Saves::allSaves.floats["HullEnemy0"] = 5;
    ShipController& enemy = *MakeShip({.name = "Enemy"});
    Frames(1);
    EXPECT_EQ(enemy.shipStats->key, "Enemy0");
    EXPECT_EQ(enemy.shipStats->hullShip, 100);
}

}  // namespace
