/*
 * Checks how the hull bar follows ChangeHull: a refresh glides over one second, one more can wait
 * behind it, and further hits join the waiting one. roomInHullBatchOne and roomInHullBatchTwo tell
 * whether the running and the queued place are free. The other tests cover the cases without a
 * glide, an inactive canvas and a fighter, and the bar's background and position.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/combat/ShipStats.h"
#include "tests/combat/CombatFixture.h"

using namespace fleet;
using fleet::testing::Kind;

namespace {

class BarsTest : public fleet::testing::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        ship = MakeShip({.hull = 500});
        // The bars are watched on a ship that holds its place.
        ship->disableRotationNMovement = true;
        stats = ship->shipStats.get();
        Frames(1);
    }
    float HullBar() const { return stats->sliderHull->value(); }

    ShipController* ship = nullptr;
    ShipStats* stats = nullptr;
};

TEST_F(BarsTest, ARefreshMovesTheBarFromWhatItShowsOverOneSecond) {
    stats->ChangeHull("", -100);
    EXPECT_FALSE(stats->roomInHullBatchOne);
    RunGameSeconds(0.5);
    EXPECT_NEAR(HullBar(), 450.0f, 3.0f);
    // Brings the total to 1.02 s, just past the end of the glide from 500 to 400.
    RunGameSeconds(0.52);
    EXPECT_FLOAT_EQ(HullBar(), 400.0f);
    EXPECT_TRUE(stats->roomInHullBatchOne);
}

TEST_F(BarsTest, TenHitsInOneSecondStartOneRunningAndOneQueuedRefreshAndArriveAfterTwoSeconds) {
    // The ten hits span 0.9 s, all within the first refresh. Hit 0 takes the running place and
    // leaves the queue free, hit 1 takes the queue, and hits 2 to 9 find both taken.
    for (int i = 0; i < 10; ++i) {
        stats->ChangeHull("", -10);
        EXPECT_FALSE(stats->roomInHullBatchOne);
        EXPECT_EQ(stats->roomInHullBatchTwo, i == 0) << i;
        RunGameSeconds(0.09);
    }
    // About 1.9 s in, the first refresh has ended at 490, the hull after one hit, and the queued
    // one is still gliding from there to 400.
    RunGameSeconds(1.0);
    EXPECT_GT(HullBar(), 400.0f);
    EXPECT_LT(HullBar(), 490.0f);
    RunGameSeconds(1.1);
    EXPECT_FLOAT_EQ(HullBar(), 400.0f);
    EXPECT_TRUE(stats->roomInHullBatchOne);
    EXPECT_TRUE(stats->roomInHullBatchTwo);
}

TEST_F(BarsTest, TheQueuedRefreshShowsBasePlusPoolAsTheyAreWhenItRuns) {
    stats->additionalHull = 20;
    stats->maxAdditionalHull = 20;
    // A change of 0 still starts a refresh, so the hit of 5 at 0.3 s has to queue. The pool
    // absorbs it: 500 base plus 20 - 5 = 15 gives 515.
    stats->ChangeHull("", 0);
    RunGameSeconds(0.3);
    stats->ChangeHull("", -5);
    RunGameSeconds(2.1);
    EXPECT_EQ(stats->hullShip, 500);
    EXPECT_FLOAT_EQ(HullBar(), 515.0f);
}

TEST_F(BarsTest, AChangeWhileTheCanvasIsInactiveSetsTheBarAtOnceWithoutEndChecks) {
    stats->gameObject().SetActive(false);
    // The hit exceeds the hull of 500, so the bar stops at 0, yet isKilled stays false because the
    // end checks are skipped.
    stats->ChangeHull("", -600);
    EXPECT_FLOAT_EQ(HullBar(), 0.0f);
    EXPECT_TRUE(stats->roomInHullBatchOne);
    RunGameSeconds(1.5);
    EXPECT_FALSE(ship->isKilled);
}

TEST_F(BarsTest, AFightersHullBarJumpsAndItsChecksRunInsideTheHit) {
    ShipController& fighter = *MakeShip({.name = "Fighter", .kind = Kind::EnemyFighter, .hull = 30});
    Frames(1);
    fighter.shipStats->ChangeHull("Player", -10);
    EXPECT_FLOAT_EQ(fighter.shipStats->sliderHull->value(), 20.0f);
    EXPECT_TRUE(fighter.shipStats->roomInHullBatchOne);
    // Takes the last 20 hull. No frame runs before the check, so the kill must happen inside the
    // call.
    fighter.shipStats->ChangeHull("Player", -20);
    EXPECT_TRUE(fighter.isKilled);
}

TEST_F(BarsTest, BackgroundsShowTheFullLengthOfThisShipsBars) {
    EXPECT_FLOAT_EQ(stats->hullEmpty->fillAmount, 500.0f / kBarRange);
    EXPECT_FLOAT_EQ(stats->shieldEmpty->fillAmount, 100.0f / kBarRange);
    // Halving the hull must leave the background alone, since it follows the maximum of 500 and
    // not the current value.
    stats->ChangeHull("", -250);
    RunGameSeconds(1.1);
    EXPECT_FLOAT_EQ(stats->hullEmpty->fillAmount, 500.0f / kBarRange);
}

TEST_F(BarsTest, TheBarsStayUprightBesideTheShipWhateverItsHeading) {
    ship->transform().SetRotation(engine::Quaternion::FromZ(70.0f));
    ship->transform().SetPosition({12.0f, -3.0f, 0.0f});
    Frames(2);
    EXPECT_FLOAT_EQ(stats->transform().position().x, 12.0f);
    EXPECT_NEAR(stats->transform().eulerAngles().z, 0.0f, 1e-3f);
}

}  // namespace
