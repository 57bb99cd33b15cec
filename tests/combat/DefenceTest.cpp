/*
 * Checks how a carrier's defence gun picks an incoming missile, turns to it and fires.
 * DefendedCarrier mounts the gun and lets it start, and IncomingMissile puts a target straight
 * into faction 1's missile list, so no missile pool or faction relations are needed. Some tests
 * then ask the gun for its choice directly, while others run game time and look at its heading or
 * its shots. DefendedCarrier has to come first, since distances are measured from the gun's
 * position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/combat/WeaponFixture.h"

using namespace fleet;
using namespace fleet::testing;
using engine::GameObject;

namespace {

class DefenceTest : public WeaponTest {
protected:
    // A faction 1 carrier at the origin with a defence gun in a slot above its centre line.
    DefenceTurret* DefendedCarrier() {
        carrier = Target("Faction1", {});
        auto data = ShotData(3, 0);
        data->speed = 60;
        data->disableThisAfter = 0.8f;  // range 48, reach 53
        GameObject* flak = ShotTemplate("Flak", data, "Faction1");
        // The enemy carrier draws its defence shot from its side's folder; this gun keeps the test's.
        carrier->isEnemyCarrier = false;
        GameObject* turret = Mount(carrier, GunModule(flak, false), false, {0, 1, 0});
        // One frame lets the gun start, so that its range and rest heading are set before a test
        // reads them.
        Frames(1);
        return turret->GetComponent<DefenceTurret>();
    }

    GameObject* IncomingMissile(engine::Vector3 at) {
        GameObject* missile = GameObject::Create("Incoming");
        missile->transform().SetPosition(at);
        engine::GameObject::Create("Aim Point", &missile->transform());
        lists->allMissilesToTargetF1.emplace_back(missile);
        return missile;
    }

    ShipController* carrier = nullptr;
};

struct DistanceCase {
    float distanceSqr;
    bool chosen;
};

class DefenceChoice : public DefenceTest, public ::testing::WithParamInterface<DistanceCase> {};

// The limit is about 12.25 units, and a missile exactly on it is skipped too. The farthest case,
// 2500, is 50 units away and still inside the gun's reach of 53.
TEST_P(DefenceChoice, SkipsMissilesWithinTheSquareRootOf150) {
    const DistanceCase& c = GetParam();
    DefenceTurret* turret = DefendedCarrier();
    const engine::Vector3 from = turret->transform().position();
    GameObject* missile = IncomingMissile(from + engine::Vector3{std::sqrt(c.distanceSqr), 0, 0});
    EXPECT_EQ(turret->FindClosestMissile() == missile, c.chosen) << c.distanceSqr;
}

INSTANTIATE_TEST_SUITE_P(Boundary, DefenceChoice,
                         ::testing::Values(DistanceCase{149.0f, false}, DistanceCase{150.0f, false},
                                           DistanceCase{151.0f, true}, DistanceCase{2500.0f, true}));

TEST_F(DefenceTest, TheNearestActiveMissileOfTheSidesListIsChosen) {
    DefenceTurret* turret = DefendedCarrier();
    const engine::Vector3 from = turret->transform().position();
    GameObject* near = IncomingMissile(from + engine::Vector3{20, 0, 0});
    IncomingMissile(from + engine::Vector3{30, 0, 0});
    GameObject* nearest = IncomingMissile(from + engine::Vector3{0, -15, 0});
    // At 15 units this one is nearer than the missile at 20 and still beyond the 12.25 limit, so
    // only being inactive rules it out.
    nearest->SetActive(false);
    EXPECT_EQ(turret->FindClosestMissile(), near);
    // 512 is 1 shifted left by 9, the mask of layer 9, which the friendly ship in the blocked line
    // test is put on.
    EXPECT_EQ(turret->thisShipLayer, 512);
    EXPECT_FLOAT_EQ(turret->range, 53.0f);
}

struct LineCase {
    bool blocked;
    float expectedZ;
};

class DefenceLine : public DefenceTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DefenceLine, ALineThroughItsSidesShipsTurnsItToItsRestHeading) {
    const LineCase& c = GetParam();
    DefenceTurret* turret = DefendedCarrier();
    EXPECT_NEAR(turret->transform().localEulerAngles().z, 90.0f, 1e-3f);  // rest heading above the centre line
    if (c.blocked) {
        // Halfway along the straight line from the gun at (0, 1) to the missile at (30, 1).
        ShipController* friendShip = Target("Faction1", {15, 1, 0});
        friendShip->gameObject().SetLayer(9);
    }
    IncomingMissile({30, 1, 0});
    RunGameSeconds(2.0);
    // The missile stays the gun's target in both cases; a blocked line changes only the heading.
    ASSERT_TRUE(turret->closestTarget);
    const float z = turret->transform().eulerAngles().z;
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), c.expectedZ, 5.0f) << (c.blocked ? "blocked" : "clear");
    // The gun's hit2 is set just when a friendly ship stands in the line.
    EXPECT_EQ(static_cast<bool>(turret->hit2), c.blocked);
}

INSTANTIATE_TEST_SUITE_P(Lines, DefenceLine, ::testing::Values(LineCase{true, 90.0f}, LineCase{false, 0.0f}));

TEST_F(DefenceTest, ADefenceGunFiresItsVolleyAtAMissileWithinRange) {
    DefenceTurret* turret = DefendedCarrier();
    // 30 units lies between the 12.25 minimum and the reach of 53.
    GameObject* missile = IncomingMissile(turret->transform().position() + engine::Vector3{30, 0, 0});
    RunGameSeconds(4.0);
    EXPECT_EQ(turret->closestTarget.get(), missile);
    EXPECT_NEAR(turret->distanceFromMissile, 30.0f, 0.5f);
    int made = 0;
    for (const auto& copy : shots->pooledObjects) made += copy ? 1 : 0;
    EXPECT_GT(made, 0);
}

}  // namespace
