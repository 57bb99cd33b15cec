/*
 * Puts a fake fighter, as caught by a tractor beam, into the beam fixture's world and checks what
 * its contact, flight and timer do. Caught builds the fake and activates it; a test then lets it
 * touch a ship or sends it off with SetDirection, runs game time, and reads the ships' hulls, the
 * fake's active flag and the count of explosion copies. A hit is recognised by the fake's 12
 * damage: a hull of 100 drops to 88.
 */
#include <gtest/gtest.h>

#include "tests/combat/BeamFixture.h"

using namespace fleet;
using namespace fleet::testing;
using engine::GameObject;

namespace {

class ATBTargetTest : public BeamTestBase {
protected:
    // A copy of a fake thrown by `thrower` (none for a basic beam's catch), active at `at`.
    ATBTarget* Caught(ShipController* thrower, engine::Vector3 at, float lifetime = 5.0f) {
        // The 12 is the hull damage behind every expected 88 below. The thrower is assigned before
        // SetActive(true), so whatever runs on activation already sees it.
        fakeTemplate = Fake("Fake", 12, lifetime);
        GameObject* fake = engine::Instantiate(*fakeTemplate, at, engine::Quaternion::identity());
        auto* target = fake->GetComponent<ATBTarget>();
        target->ATBShipController = thrower;
        fake->SetActive(true);
        return target;
    }

    GameObject* fakeTemplate = nullptr;
};

struct ContactCase {
    const char* name;
    const char* throwerTag;
    const char* touchedTag;
    std::vector<std::string> playerAllies;
    // When false, the ship with throwerTag still exists but the fake gets a null thrower.
    bool thrower;
    bool hit;
};

class ThrownContact : public ATBTargetTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ThrownContact, HitsOnlyShipsNeitherOfTheThrowersSideNorAllied) {
    const ContactCase& c = GetParam();
    lists->playerAllies = c.playerAllies;
    // The thrower stands more than 50 units from the contact point, so the fake meets just the
    // touched ship.
    ShipController* thrower = Target(c.throwerTag, {0, -50, 0});
    ShipController* touched = Target(c.touchedTag, {20, 0, 0});
    ATBTarget* fake = Caught(c.thrower ? thrower : nullptr, {20, 0, 0});
    Frames(3);
    EXPECT_EQ(touched->shipStats->hullShip, c.hit ? 88 : 100) << c.name;
    EXPECT_EQ(fake->gameObject().activeSelf(), !c.hit) << c.name;
    EXPECT_EQ(ActiveCopies(fake->explosion.get()), c.hit ? 1 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sides, ThrownContact,
    ::testing::Values(ContactCase{"own side", "Player", "Player", {}, true, false},
                      ContactCase{"an ally of the player", "Player", "Faction1", {"Faction1"}, true, false},
                      ContactCase{"another side", "Player", "Faction2", {"Faction1"}, true, true},
                      ContactCase{"the player, by a faction", "Faction1", "Player", {}, true, true},
                      ContactCase{"no thrower", "Faction1", "Faction2", {}, false, false}));

TEST_F(ATBTargetTest, ARelationChangeAfterTheCatchCountsAtOnce) {
    ShipController* thrower = Target("Player", {0, -50, 0});
    ShipController* touched = Target("Faction1", {20, 0, 0});
    ATBTarget* fake = Caught(thrower, {0, 0, 0});
    // The alliance is made after the catch but before contact, so a side list remembered from the
    // catch would fail here.
    lists->playerAllies = {"Faction1"};
    // At 30 units a second the fake reaches x = 20 after about 0.67 s, well inside the second that
    // is run.
    fake->SetDirection({1, 0});
    RunGameSeconds(1.0);
    EXPECT_EQ(touched->shipStats->hullShip, 100);
    EXPECT_TRUE(fake->gameObject().activeSelf());
}

TEST_F(ATBTargetTest, AThrownFakeFlies30UnitsASecond) {
    ATBTarget* fake = Caught(Target("Player", {0, -50, 0}), {0, 0, 0});
    Frames(1);
    // The direction has length 1, so one second gives 30 * 0.6 = 18 across and 30 * 0.8 = 24 up.
    // The tolerances allow roughly 0.04 s of flight.
    fake->SetDirection({0.6f, 0.8f});
    RunGameSeconds(1.0);
    const engine::Vector3 at = fake->transform().position();
    EXPECT_NEAR(at.x, 18.0f, 0.7f);
    EXPECT_NEAR(at.y, 24.0f, 0.9f);
}

TEST_F(ATBTargetTest, ItBlowsUpOnItsTimerWithoutDamage) {
    ShipController* bystander = Target("Faction2", {40, 0, 0});
    ATBTarget* fake = Caught(Target("Player", {0, -50, 0}), {0, 0, 0}, 1.0f);
    // Switched on by hand, so that finding it off afterwards proves the blow-up did it.
    fake->fireNSmoke->SetActive(true);
    RunGameSeconds(1.1);
    EXPECT_FALSE(fake->gameObject().activeSelf());
    EXPECT_FALSE(fake->fireNSmoke->activeSelf());
    EXPECT_EQ(ActiveCopies(fake->explosion.get()), 1);
    EXPECT_EQ(bystander->shipStats->hullShip, 100);
}

TEST_F(ATBTargetTest, ABasicBeamsCatchNeverSelfDestructs) {
    ATBTarget* fake = Caught(nullptr, {0, 0, 0}, 1.0f);
    // Twice the lifetime of 1 s: a running timer would have ended the fake by now.
    RunGameSeconds(2.0);
    EXPECT_TRUE(fake->gameObject().activeSelf());
    EXPECT_EQ(ActiveCopies(fake->explosion.get()), 0);
}

TEST_F(ATBTargetTest, ADeadThrowersHitLandsAsUntaggedDamage) {
    ShipController* thrower = Target("Player", {0, -50, 0});
    ShipController* touched = Target("Faction1", {20, 0, 0});
    ATBTarget* fake = Caught(thrower, {0, 0, 0});
    // Losing the tag stands in for the thrower's death. The hit still takes 12 hull, but the
    // player's damage tally stays at 0.
    thrower->gameObject().SetTag("Untagged");
    fake->SetDirection({1, 0});
    RunGameSeconds(1.0);
    EXPECT_EQ(touched->shipStats->hullShip, 88);
    EXPECT_EQ(touched->shipStats->damageByPlayerToThisShip, 0);
}

}  // namespace
