/*
 * Follows a tractor beam from its choice of a fighter through the catch to the end of the pull or
 * throw. A beam looks for fighters of the sides its ship fights, lights, and grows until it
 * reaches the target; the caught fighter then vanishes and a fake takes its place. A basic beam
 * draws the fake in and blows it up, while an advanced one throws it at the nearest enemy ship.
 * The presence flags and the player's relation lists in the fixture decide who may be caught, so
 * tests set them before the search.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "tests/combat/BeamFixture.h"

using namespace fleet;
using namespace fleet::testing;
using engine::GameObject;

namespace {

class TractorBeamTest : public BeamTestBase {
protected:
    // Mounts the module on the ship and returns the beam found on the module's weapon. The speed
    // is in units per second, and the pull and reach times below are worked out from it.
    TractorBeam* Tractor(ShipController* ship, bool advanced = false, float speed = 50.0f, int range = 60) {
        GameObject* module = Mount(ship, TractorModule(advanced, speed, range));
        return Weapon(module)->GetComponent<TractorBeam>();
    }

    ShipController* PlayerCarrier() {
        ShipDesign design;
        design.kind = Kind::PlayerCarrier;
        design.tag = "Player";
        design.shipNumber = 1;
        return Hold(MakeShip(design));
    }

    // Runs frames until the condition holds; the game time then, or −1.
    template <class Condition>
    float TimeWhen(Condition condition, int maxFrames = 600) {
        // The condition is read before the frame, so one that already holds returns the present
        // time without a step. Callers check for a result of at least 0 to tell a time from the -1
        // of a wait that ran out.
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (condition()) return engine::Time::time();
            Frames(1);
        }
        return -1.0f;
    }
};

struct DistanceCase {
    float distance;
    bool caught;
};

class TractorDistance : public TractorBeamTest, public ::testing::WithParamInterface<DistanceCase> {};

// 17 units is 289 squared, 18 units 324.
TEST_P(TractorDistance, NeverTakesAFighterNearerThanTheSquareRootOf300) {
    const DistanceCase& c = GetParam();
    // A side not marked present is not searched, and then even a fighter at a good distance would
    // be missed.
    lists->isFaction2Present = true;
    TractorBeam* beam = Tractor(Target("Faction1", {}));
    ShipController* fighter = Fighter("Faction2", {c.distance, 0, 0});
    EXPECT_EQ(beam->FindClosestTarget() == &fighter->gameObject(), c.caught) << c.distance;
}

INSTANTIATE_TEST_SUITE_P(Boundary, TractorDistance,
                         ::testing::Values(DistanceCase{17.0f, false}, DistanceCase{18.0f, true},
                                           DistanceCase{50.0f, true}));

struct CatchSideCase {
    const char* name;
    bool playerCarrier;
    const char* fighterTag;
    bool present;
    // The two lists are not alike: playerEnemies names the sides hostile to the player,
    // playerEnemiesTmp those the player attacks. A faction's beam goes by the first, the player's
    // by the second.
    std::vector<std::string> playerEnemies, playerEnemiesTmp;
    bool caught;
};

class TractorSides : public TractorBeamTest, public ::testing::WithParamInterface<CatchSideCase> {};

TEST_P(TractorSides, CatchesOnlyTheFightersItsSideFights) {
    const CatchSideCase& c = GetParam();
    // All three flags take the case's value. The player has none, so a faction's beam catches a
    // hostile player's fighter even where the flags are false.
    lists->isFaction1Present = lists->isFaction2Present = lists->isPiratePresent = c.present;
    lists->playerEnemies = c.playerEnemies;
    lists->playerEnemiesTmp = c.playerEnemiesTmp;
    TractorBeam* beam = Tractor(c.playerCarrier ? PlayerCarrier() : Target("Faction1", {}));
    ShipController* fighter = Fighter(c.fighterTag, {30, 0, 0});
    EXPECT_EQ(beam->FindClosestTarget() == &fighter->gameObject(), c.caught) << c.name;
}

// The last four rows swap the two lists: for each kind of carrier, the same entry in the wrong
// list must give no catch.
INSTANTIATE_TEST_SUITE_P(
    Relations, TractorSides,
    ::testing::Values(CatchSideCase{"faction 1 catches faction 2 whatever the relations", false, "Faction2", true, {}, {}, true},
                      CatchSideCase{"an absent side is not searched", false, "Pirate", false, {}, {}, false},
                      CatchSideCase{"faction 1 catches the player's while hostile", false, "Player", false, {"Faction1"}, {}, true},
                      CatchSideCase{"but not while at peace", false, "Player", true, {}, {"Faction1"}, false},
                      CatchSideCase{"the player catches the sides it attacks", true, "Faction1", true, {}, {"Faction1"}, true},
                      CatchSideCase{"but not a side that only attacks the player", true, "Faction1", true, {"Faction1"}, {}, false}));

TEST_F(TractorBeamTest, TheEndReachesAStillFighter40UnitsAwayAt50InAbout0Point8Seconds) {
    lists->isFaction2Present = true;
    ShipController* carrier = Target("Faction1", {});
    TractorBeam* beam = Tractor(carrier);
    ShipController* fighter = Fighter("Faction2", {40, 0, 0});
    // Timing starts when the beam lights, which leaves the wait before that out of the measured
    // reach.
    const float litAt = TimeWhen([&] { return beam->isLaserEnabled; });
    ASSERT_GE(litAt, 0.0f);
    EXPECT_FLOAT_EQ(carrier->shipStats->energyShip, 36.0f);
    const float caughtAt = TimeWhen([&] { return beam->isTargetGrabbed; });
    ASSERT_GE(caughtAt, 0.0f);
    // The end of the beam covers 40 units at 50 a second: 40 / 50 = 0.8 s.
    EXPECT_NEAR(caughtAt - litAt, 0.8f, 0.04f);

    // Caught: the fighter vanishes with no explosion and its fake takes its place.
    Frames(1);
    EXPECT_TRUE(fighter->isKilled);
    EXPECT_FALSE(fighter->gameObject().activeSelf());
    GameObject* fake = fighter->fakeFighter.get();
    ASSERT_TRUE(fake);
    EXPECT_TRUE(fake->activeSelf());
    // A basic beam leaves this empty; an advanced one puts its own ship here for the throw.
    EXPECT_FALSE(fake->GetComponent<ATBTarget>()->ATBShipController);

    // A basic beam pulls it in at half the beam's speed, where it blows up.
    const engine::Vector3 before = fake->transform().position();
    RunGameSeconds(0.4);
    // Half of 50 is 25 units a second, so 0.4 s bring the fake 10 units closer.
    EXPECT_NEAR(before.x - fake->transform().position().x, 10.0f, 0.6f);
    const float inAt = TimeWhen([&] { return !fake->activeSelf(); });
    // The whole way of 40 units at 25 a second takes 1.6 s, counted from the catch.
    EXPECT_NEAR(inAt - caughtAt, 40.0f / 25.0f, 0.06f);
    EXPECT_EQ(ActiveCopies(BigExplosion()), 1);
    EXPECT_FALSE(beam->isLaserEnabled);
    EXPECT_FALSE(beam->lineRenderer->enabled());
}

TEST_F(TractorBeamTest, TurningTheAttackToggleOffHoldsThePullWhereItIs) {
    lists->isFaction2Present = true;
    ShipController* carrier = Target("Faction1", {});
    TractorBeam* beam = Tractor(carrier);
    ShipController* fighter = Fighter("Faction2", {40, 0, 0});
    ASSERT_GE(TimeWhen([&] { return beam->isTargetGrabbed; }), 0.0f);
    // Lets the pull get under way first, so that the fake is stopped in motion and not before it
    // has moved.
    RunGameSeconds(0.2);
    carrier->isAttackOn = false;
    GameObject* fake = fighter->fakeFighter.get();
    const float heldAt = fake->transform().position().x;
    RunGameSeconds(1.0);
    EXPECT_FLOAT_EQ(fake->transform().position().x, heldAt);
    carrier->isAttackOn = true;
    RunGameSeconds(0.4);
    // At 25 units a second 0.4 s would give 10; asking for more than 8 leaves room for a frame or
    // two of delay on resuming.
    EXPECT_LT(fake->transform().position().x, heldAt - 8.0f);
}

TEST_F(TractorBeamTest, AnAdvancedBeamThrowsItsCatchAtTheNearestEnemyShip) {
    lists->isFaction2Present = true;
    ShipController* carrier = Target("Faction1", {});
    TractorBeam* beam = Tractor(carrier, true, 20.0f);
    ShipController* fighter = Fighter("Faction2", {30, 0, 0});
    // From where the fighter is caught, this ship is 60 units away and the next one 200, so the
    // choice of the nearest is clear.
    ShipController* victim = Target("Faction2", {30, 60, 0});
    ShipController* farther = Target("Faction2", {30, 200, 0});
    ASSERT_GE(TimeWhen([&] { return beam->isTargetGrabbed; }), 0.0f);
    EXPECT_EQ(beam->closestEnemyCarrier.get(), &victim->gameObject());
    GameObject* fake = fighter->fakeFighter.get();
    auto* thrown = fake->GetComponent<ATBTarget>();
    EXPECT_EQ(thrown->ATBShipController.get(), carrier);
    Frames(1);
    EXPECT_TRUE(thrown->fireNSmoke->activeSelf());
    ASSERT_GE(TimeWhen([&] { return thrown->isThrownByTractorBeam; }), 0.0f);
    // Straight up is the way from the catch at (30, 0) to the victim at (30, 60). Aimed from the
    // carrier at the origin, y would be about 0.89.
    EXPECT_NEAR(beam->direction.y, 1.0f, 1e-3f);
    ASSERT_GE(TimeWhen([&] { return !fake->activeSelf(); }, 240), 0.0f);
    // The hit takes 12 from a hull of 100; the farther ship must keep all of its own.
    EXPECT_EQ(victim->shipStats->hullShip, 88);
    EXPECT_EQ(farther->shipStats->hullShip, 100);
    RunGameSeconds(1.1);
    EXPECT_FALSE(beam->isLaserEnabled);
}

TEST_F(TractorBeamTest, AddsAFixedValueAndNeedsItsShip) {
    ShipController* carrier = Target("Faction1", {});
    const float before = carrier->totalValue;
    Tractor(carrier);
    // The ship has a value of its own before the module is mounted, so the difference is compared
    // and not the total.
    EXPECT_FLOAT_EQ(carrier->totalValue - before, 1200.0f);

    // A module switched on without a ship to belong to reports this in the log and the test goes
    // on.
    GameObject* loose = TractorModule(false, 50.0f, 60);
    loose->SetActive(true);
    EXPECT_TRUE(log.Contains("TractorBeam: shipcontroller is null"));
}

}  // namespace
