/*
 * Checks how a ship's hull, shield and energy change through hits, repairs, recharge and modules.
 * Each of the three has a base value and an additional pool, and in the cases here a change goes
 * wholly to one of them and is not split. Tests write a starting state straight into the stats,
 * then call a change method or let game time run, and read both parts back. The timed tests depend
 * on the recharge ticks, which come five seconds apart counted from the ship's start.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/combat/ShipStats.h"
#include "tests/combat/CombatFixture.h"

using namespace fleet;
using fleet::testing::Kind;
using fleet::testing::ShipSpec;

namespace {

class ConditionTest : public fleet::testing::CombatTest {};

TEST_F(ConditionTest, HullGainsFillTheBaseBelowItsMaximumElseThePoolAndLossesComeOutOfAPoolThatHoldsMore) {
    struct Case {
        int hull, pool, poolMax, change;
        int hullAfter;
        float poolAfter;
    };
    const Case cases[] = {
        {99, 0, 0, 5, 104, 0},    // a base below its maximum takes the whole gain
        {100, 20, 20, 5, 100, 25}, // a full base sends the gain to the pool, past its maximum
        {100, 0, 0, 5, 100, 5},   // also when the ship has no hull module
        {100, 5, 5, -10, 90, 5},  // a pool that holds less than the loss is left alone
        {100, 5, 5, -4, 100, 1},  // a pool that holds more takes the loss
        {100, 5, 5, -5, 95, 5},   // exactly as much: the base takes it
        {3, 0, 0, -10, -7, 0},    // nothing is floored
        {50, 0, 0, 1, 51, 0},     // +1 is a gain
        {50, 5, 5, 0, 50, 5},     // 0 follows the loss branch and alters nothing
    };
    // One ship serves all cases, so each case sets hull, pool and pool maximum anew. The base
    // maximum is the design's default of 100, which is why 99 counts as below it and 100 as full.
    ShipStats& stats = *MakeShip()->shipStats;
    for (const Case& c : cases) {
        stats.hullShip = c.hull;
        stats.additionalHull = static_cast<float>(c.pool);
        stats.maxAdditionalHull = static_cast<float>(c.poolMax);
        stats.ChangeHull("", c.change);
        EXPECT_EQ(stats.hullShip, c.hullAfter) << c.hull << " " << c.change;
        EXPECT_FLOAT_EQ(stats.additionalHull, c.poolAfter) << c.hull << " " << c.change;
    }
}

TEST_F(ConditionTest, ShieldAndEnergyFollowTheSameRuleInFractions) {
    struct Case {
        float base, pool, change;
        float baseAfter, poolAfter;
    };
    const Case cases[] = {
        {99.5f, 0, 2.5f, 102.0f, 0},
        {100, 3, 0.5f, 100, 3.5f},
        {40, 2.5f, -2.0f, 40, 0.5f},
        {40, 2.5f, -2.5f, 37.5f, 2.5f},
        {40, 2.5f, 0, 40, 2.5f},
    };
    // Energy is raised from its default of 40 to the shield's 100, so one table fits both: 99.5 is
    // below the maximum and takes all of 2.5, ending at 102, while 100 is full and sends its gain
    // to the pool.
    ShipStats& stats = *MakeShip({.shield = 100, .energy = 100})->shipStats;
    for (const Case& c : cases) {
        stats.shieldShip = c.base;
        stats.additionalShields = c.pool;
        stats.ChangeShield("", c.change);
        EXPECT_FLOAT_EQ(stats.shieldShip, c.baseAfter) << c.base << " " << c.change;
        EXPECT_FLOAT_EQ(stats.additionalShields, c.poolAfter) << c.base << " " << c.change;
        stats.energyShip = c.base;
        stats.additionalEnergy = c.pool;
        stats.ChangeEnergy("", c.change);
        EXPECT_FLOAT_EQ(stats.energyShip, c.baseAfter) << c.base << " " << c.change;
        EXPECT_FLOAT_EQ(stats.additionalEnergy, c.poolAfter) << c.base << " " << c.change;
    }
}

TEST_F(ConditionTest, ANonFighterWakesFullWithWholeNumberRechargeSteps) {
    struct Case {
        int shield, energy;
        float shieldStep, energyStep;
    };
    // The steps fit whole-number division, by 15 for the shield and by 4 for energy: 100 gives 6,
    // 29 gives 1 and 14 gives 0, while 40 gives 10, 7 gives 1 and 3 gives 0. A ship with a very
    // small maximum thus has a step of 0 and gains nothing from recharging.
    for (const Case& c : {Case{100, 40, 6, 10}, Case{29, 7, 1, 1}, Case{14, 3, 0, 0}}) {
        ShipStats& stats = *MakeShip({.shield = c.shield, .energy = c.energy})->shipStats;
        EXPECT_EQ(stats.shieldShip, static_cast<float>(c.shield));
        EXPECT_EQ(stats.energyShip, static_cast<float>(c.energy));
        EXPECT_EQ(stats.hullShip, 100);
        EXPECT_EQ(stats.shieldRechargeInOneTime, c.shieldStep) << c.shield;
        EXPECT_EQ(stats.energyRechargeInOneTime, c.energyStep) << c.energy;
        EXPECT_FLOAT_EQ(stats.sliderShield->value(), static_cast<float>(c.shield));
    }
}

TEST_F(ConditionTest, AFighterTakesItsHullAtEveryEnableAndNoShieldOrEnergy) {
    // The design still carries the default shield of 100, so the maximum of 0 checked below shows
    // that a fighter ignores it.
    ShipController& fighter = *MakeShip({.kind = Kind::EnemyFighter, .hull = 30});
    ShipStats& stats = *fighter.shipStats;
    EXPECT_EQ(stats.hullShip, 30);
    EXPECT_EQ(stats.maxShield, 0);
    EXPECT_EQ(stats.shieldRechargeInOneTime, 0.0f);
    stats.ChangeHull("Player", -12);
    EXPECT_EQ(stats.hullShip, 18);
    // Switching the fighter off and on again undoes the loss: the hull falls from 30 to 18 and
    // returns to 30, and the bar follows.
    fighter.gameObject().SetActive(false);
    fighter.gameObject().SetActive(true);
    EXPECT_EQ(stats.hullShip, 30);
    EXPECT_FLOAT_EQ(stats.sliderHull->value(), 30.0f);
}

TEST_F(ConditionTest, RechargeEveryFiveSecondsPaysHalfAStepOfEnergyForEachShieldStep) {
    struct Case {
        float energy;
        bool defenceOn;
        float shieldAfter, energyAfter;
    };
    // maxShield 100: a step of 6 costing 3; maxEnergy 40: an energy step of 10.
    const Case cases[] = {
        {2.5f, true, 50, 12.5f},  // not enough energy for the shield; the energy still recharges
        {3.0f, true, 56, 0.0f},   // the shield gains 6 for 3; the energy bar is then busy
        {20.0f, false, 50, 30.0f}, // the defence toggle off stops only the shield
    };
    for (const Case& c : cases) {
        ShipController& ship = *MakeShip({.shield = 100, .energy = 40});
        ShipStats& stats = *ship.shipStats;
        stats.shieldShip = 50;
        stats.energyShip = c.energy;
        ship.isDefenceOn = c.defenceOn;
        // Stops just short of the tick at 5 seconds to show that nothing comes early; the 0.2
        // seconds after the check then cross it.
        RunGameSeconds(4.9);
        EXPECT_EQ(stats.shieldShip, 50.0f);
        RunGameSeconds(0.2);
        EXPECT_FLOAT_EQ(stats.shieldShip, c.shieldAfter) << c.energy;
        EXPECT_FLOAT_EQ(stats.energyShip, c.energyAfter) << c.energy;
        // Switched off, so that this ship takes no part in the next case.
        ship.gameObject().SetActive(false);
    }
}

TEST_F(ConditionTest, TheLastRechargeStepMayPassTheMaximumAndTheNextAddsNothing) {
    ShipStats& stats = *MakeShip({.shield = 100, .energy = 40})->shipStats;
    // The maximum is tested before the step is added, and the result is not cut back. 35 is below
    // 40 and gets the full 10, giving 45; at the next tick 45 is no longer below 40 and stays.
    stats.energyShip = 35;
    RunGameSeconds(5.1);
    EXPECT_FLOAT_EQ(stats.energyShip, 45.0f);
    RunGameSeconds(5.0);
    EXPECT_FLOAT_EQ(stats.energyShip, 45.0f);
}

TEST_F(ConditionTest, EnergyRechargeWaitsForItsBarToRest) {
    ShipStats& stats = *MakeShip({.shield = 100, .energy = 40})->shipStats;
    stats.energyShip = 10;
    RunGameSeconds(4.5);
    stats.ChangeEnergy("", -1.0f);  // a refresh running across the tick at 5 s
    RunGameSeconds(0.6);
    EXPECT_FLOAT_EQ(stats.energyShip, 9.0f);
    // The tick missed at 5 seconds is not made up for: energy stays at 9 until the tick at 10
    // seconds, which adds a single step of 10.
    RunGameSeconds(5.0);
    EXPECT_FLOAT_EQ(stats.energyShip, 19.0f);
}

TEST_F(ConditionTest, OnlyThePlayersHitsAreCountedTwoForTheHullOneForShieldOrEnergy) {
    ShipController& ship = *MakeShip();
    ShipStats& stats = *ship.shipStats;
    stats.ChangeHull("Player", -1);
    stats.ChangeShield("Player", -1.0f);
    // Counts as a hit although it changes nothing. The sum is 2 for the hull, 1 for the shield and
    // 1 for this call, which makes 4; the unnamed source and Faction2 add nothing.
    stats.ChangeEnergy("Player", 0.0f);
    stats.ChangeHull("", -1);
    stats.ChangeHull("Faction2", -1);
    EXPECT_EQ(stats.damageByPlayerToThisShip, 4);
    // A ship without a side's tag is not counted for, even when the player hits it.
    ship.gameObject().SetTag("Untagged");
    stats.ChangeHull("Player", -1);
    EXPECT_EQ(stats.damageByPlayerToThisShip, 4);

    // The scene's name is what matters here: in "Tutorial" the player's hits are not counted. A
    // new ship is needed, as the one above belonged to the old scene.
    Reload("Tutorial");
    ShipStats& inTutorial = *MakeShip()->shipStats;
    inTutorial.ChangeHull("Player", -1);
    EXPECT_EQ(inTutorial.damageByPlayerToThisShip, 0);
}

TEST_F(ConditionTest, APoolRaisedByAModuleRaisesTheBarAndItsBackground) {
    ShipStats& stats = *MakeShip({.hull = 250})->shipStats;
    // Lets the bar and its background take their first length before it is measured.
    Frames(1);
    const float fullLength = stats.hullEmpty->fillAmount;
    stats.ChangePool(ShipStats::Stat::Hull, 50.0f);
    EXPECT_FLOAT_EQ(stats.additionalHull, 50.0f);
    EXPECT_FLOAT_EQ(stats.maxAdditionalHull, 50.0f);
    EXPECT_FLOAT_EQ(stats.sliderHull->value(), 300.0f);
    // The background grows in proportion to the total: 250 with a pool of 50 is 300, so it becomes
    // 1.2 times as long.
    EXPECT_FLOAT_EQ(stats.hullEmpty->fillAmount, fullLength * 300.0f / 250.0f);
    // As if damage had used up 40 of the 50 points. Taking the module off still subtracts its full
    // 50, so the pool ends at -40, with no floor at 0, while its maximum returns to 0.
    stats.additionalHull = 10.0f;
    stats.ChangePool(ShipStats::Stat::Hull, -50.0f);
    EXPECT_FLOAT_EQ(stats.additionalHull, -40.0f);
    EXPECT_FLOAT_EQ(stats.maxAdditionalHull, 0.0f);
}

}  // namespace
