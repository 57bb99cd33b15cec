/*
 * Checks missiles from launch to explosion, and the launchers that decide when to fire them.
 * Launch takes a copy from the effects pool, and most impact tests then pass a collider straight
 * to OnTriggerEnter2D, so the outcome does not depend on flight or physics. Whether a missile has
 * ended is read from its object being inactive, and shots and effects are counted among the pooled
 * copies. The launcher tests let game time run instead and watch which copies appear.
 */
#include <gtest/gtest.h>

#include "tests/combat/WeaponFixture.h"

using namespace fleet;
using namespace fleet::testing;
using engine::GameObject;

namespace {

struct MissileRangeCase {
    float speed, lifetime;
    bool serpent;
    float expected;
};

class MissileRange : public ::testing::TestWithParam<MissileRangeCase> {};

// The missile here is a bare object outside any scene, so the range has to come from its data
// alone. It is both returned and kept in the range field.
TEST_P(MissileRange, IsSpeedTimesLifetimeLessASerpentsLastSeconds) {
    const MissileRangeCase& c = GetParam();
    Missile missile;
    auto data = std::make_shared<MissileData>();
    data->speed = c.speed;
    data->disableThisAfter = c.lifetime;
    data->isSerpent = c.serpent;
    missile.missileData = engine::Asset<MissileData>("MissileData/Range", data);
    EXPECT_FLOAT_EQ(missile.CalculateRange(), c.expected);
    EXPECT_FLOAT_EQ(missile.range, c.expected);
}

// A plain missile reaches 20 x 3 = 60. A serpent loses three seconds of its lifetime: 20 x (3 - 3)
// = 0 and 14 x (8 - 3) = 70.
INSTANTIATE_TEST_SUITE_P(Missiles, MissileRange,
                         ::testing::Values(MissileRangeCase{20, 3, false, 60}, MissileRangeCase{20, 3, true, 0},
                                           MissileRangeCase{14, 8, true, 70}));

class MissileTest : public WeaponTest {
protected:
    // A missile of the template launched by the ship, woken and flying.
    Missile* Launch(GameObject* missileTemplate, ShipController* launcher) {
        GameObject* copy = effects->GetPooledObject(missileTemplate->name());
        auto* missile = copy->GetComponent<Missile>();
        // The launcher is set before activation, so the missile already knows it when it wakes.
        missile->shipController = launcher;
        copy->SetActive(true);
        return missile;
    }

    // Copies are matched by name, so templates within a test need different names to be counted
    // apart. Empty pool entries are skipped.
    int ActiveCopies(const GameObject* original) const {
        int active = 0;
        for (const auto& copy : effects->pooledObjects)
            active += copy && copy->activeSelf() && copy->name() == original->name() + "(Clone)" ? 1 : 0;
        return active;
    }

    // Inactive copies count too, so a missile that has already ended still shows that its launcher
    // fired.
    int CopiesMade(const GameObject* original) const {
        int made = 0;
        for (const auto& copy : effects->pooledObjects) made += copy && copy->name() == original->name() + "(Clone)" ? 1 : 0;
        return made;
    }

    engine::Collider2D& Hull(ShipController* ship) { return *ship->GetComponent<engine::BoxCollider2D>(); }
};

TEST_F(MissileTest, ASerpentBitesUntilItsHitPointsAreSpentThenExplodesWithItsFullDamage) {
    auto data = MissileValues(14, 8, true);
    data->hullMissile = 10.0f;
    data->hullDamage = 30;
    GameObject* serpent = MissileTemplate("Serpent", data, "Faction1Missile");
    ShipController* launcher = Target("Faction1", {-50, 0, 0});
    ShipController* victim = Target("Player", {}, Kind::PlayerCarrier);
    Missile* missile = Launch(serpent, launcher);
    const int hullBefore = victim->shipStats->hullShip;
    int bites = 0;
    // The limit of 20 keeps a serpent that never explodes from looping forever; the assertion
    // after the loop then reports it.
    while (missile->gameObject().activeSelf() && bites < 20) {
        missile->OnTriggerEnter2D(Hull(victim));
        ++bites;
    }
    ASSERT_FALSE(missile->gameObject().activeSelf());
    // Biting stops at 3 hit points or less, and a bite costs at most 2, so at least 1 is left.
    // With full bites the count runs 10, 8, 6, 4, 2, and the fifth contact explodes.
    EXPECT_LE(missile->missileHull, 3.0f);
    EXPECT_GE(missile->missileHull, 1.0f);
    EXPECT_GE(bites, 4 + 1);  // at most 2 a bite from 10 down to 3 or less, then the explosion
    // The victim loses what the serpent spent on bites plus the full damage. A serpent that ends
    // with 2 hit points has cost 8 + 30 = 38 hull.
    EXPECT_EQ(hullBefore - victim->shipStats->hullShip, static_cast<int>(10.0f - missile->missileHull) + 30);
}

TEST_F(MissileTest, ASerpentInItsLastThreeSecondsExplodesAtOnce) {
    auto data = MissileValues(14, 3.5f, true);
    data->hullMissile = 10.0f;
    GameObject* serpent = MissileTemplate("Serpent", data, "Faction1Missile");
    Missile* missile = Launch(serpent, Target("Faction1", {-50, 0, 0}));
    // Of 3.5 seconds 2.9 are left, which is inside the last three.
    RunGameSeconds(0.6);
    ASSERT_TRUE(missile->shouldExplode);
    missile->OnTriggerEnter2D(Hull(Target("Player", {}, Kind::PlayerCarrier)));
    EXPECT_FALSE(missile->gameObject().activeSelf());
    // Untouched hit points show that the first contact exploded without a bite.
    EXPECT_FLOAT_EQ(missile->missileHull, 10.0f);
}

struct MissileSideCase {
    const char* launcherTag;
    const char* shipTag;
    bool launcherKilled;
    bool explodes;
};

class MissileSides : public MissileTest, public ::testing::WithParamInterface<MissileSideCase> {};

// Sparing the launcher's own tag follows the tag the launcher has at the moment of impact, while
// allies are still spared after its death. That is why the fourth case explodes and the fifth does
// not.
TEST_P(MissileSides, SpareTheLaunchersTagAndItsAllies) {
    const MissileSideCase& c = GetParam();
    lists->faction1Allies.push_back("Player");
    GameObject* original = MissileTemplate("Missile", MissileValues(20, 3), std::string(c.launcherTag) + "Missile");
    ShipController* launcher = Target(c.launcherTag, {-50, 0, 0});
    Missile* missile = Launch(original, launcher);
    // Changing the tag stands in for the launcher's death; the missile keeps its own tag.
    if (c.launcherKilled) launcher->gameObject().SetTag("Untagged");
    // The kind is the same in every case, so the tag alone makes the difference.
    missile->OnTriggerEnter2D(Hull(Target(c.shipTag, {}, Kind::EnemyCarrier)));
    EXPECT_EQ(!missile->gameObject().activeSelf(), c.explodes) << c.launcherTag << " at " << c.shipTag;
}

INSTANTIATE_TEST_SUITE_P(Sides, MissileSides,
                         ::testing::Values(MissileSideCase{"Faction1", "Faction1", false, false},
                                           MissileSideCase{"Faction1", "Player", false, false},
                                           MissileSideCase{"Faction1", "Pirate", false, true},
                                           MissileSideCase{"Faction1", "Faction1", true, true},
                                           MissileSideCase{"Faction1", "Player", true, false}));

TEST_F(MissileTest, MissilesPassThroughShields) {
    GameObject* original = MissileTemplate("Missile", MissileValues(20, 3), "Faction1Missile");
    Missile* missile = Launch(original, Target("Faction1", {-50, 0, 0}));
    ShipController* victim = Target("Player", {}, Kind::PlayerCarrier);
    // This is the shield's collider, where the other impact tests pass the hull's box.
    missile->OnTriggerEnter2D(*victim->shieldCollider);
    EXPECT_TRUE(missile->gameObject().activeSelf());
}

TEST_F(MissileTest, ShotDownTwiceInOneStepItShowsOneEffect) {
    auto data = MissileValues(20, 3);
    GameObject* original = MissileTemplate("Missile", data, "Faction1Missile");
    Missile* missile = Launch(original, Target("Faction1", {-50, 0, 0}));
    missile->Intercepted();
    // The second call meets a missile that has already ended and must not take another effect from
    // the pool.
    missile->Intercepted();
    EXPECT_FALSE(missile->gameObject().activeSelf());
    EXPECT_EQ(ActiveCopies(data->hitParticle.get()), 1);
}

TEST_F(MissileTest, AMissileHomesOnTheNearestTargetOfItsSideWithinRange) {
    GameObject* original = MissileTemplate("Missile", MissileValues(20, 3), "Faction1Missile");  // range 60
    ShipController* launcher = Target("Faction1", {-100, 0, 0});
    ShipController* far = Target("Player", {70, 0, 0}, Kind::PlayerCarrier);
    ShipController* near = Target("Player", {0, 40, 0}, Kind::PlayerCarrier);
    // Seen from the origin the far ship is 70 away, beyond the range, and the near one 40. The far
    // ship comes first, so taking the first entry of the list would fail.
    lists->faction1AllTargetsSC = {far, near};
    Missile* missile = Launch(original, launcher);
    RunGameSeconds(0.15);
    EXPECT_EQ(missile->closestTarget.get(), &near->gameObject());
    RunGameSeconds(0.5);
    EXPECT_GT(missile->transform().eulerAngles().z, 1.0f);  // turning toward the ship above
}

class LauncherTest : public MissileTest {
protected:
    // The distance is written into the fighter by hand and need not match the enemy's real place
    // at x = 30, so each case controls exactly what the launcher compares with its range.
    ShipController* ArmedFighter(GameObject* missileTemplate, float distance) {
        ShipDesign design;
        design.name = "Fighter";
        design.kind = Kind::EnemyFighter;
        design.tag = "Faction1";
        ShipController* fighter = Hold(MakeShip(design));
        Mount(fighter, LauncherModule(missileTemplate));
        ShipController* enemy = Target("Player", {30, 0, 0}, Kind::PlayerCarrier);
        fighter->closestEnemy = &enemy->gameObject();
        fighter->distanceFromEnemy = distance;
        return fighter;
    }
};

// Speed 20 for 5 seconds gives a range of 100, so the limit is 95: a target at 94.9 is fired at,
// one at 96 is not.
TEST_F(LauncherTest, AnAiLauncherFiresOnlyAtTargetsFiveUnitsInsideItsRange) {
    struct Case {
        float distance;
        bool fires;
    };
    for (Case c : {Case{94.9f, true}, Case{96.0f, false}}) {
        // The distance in the name keeps the copies of the two cases apart when they are counted.
        GameObject* original = MissileTemplate("Missile " + std::to_string(c.distance), MissileValues(20, 5), "Faction1Missile");
        ShipController* fighter = ArmedFighter(original, c.distance);  // range 100
        RunGameSeconds(4.2);
        EXPECT_EQ(CopiesMade(original) > 0, c.fires) << "distance " << c.distance;
        fighter->gameObject().SetActive(false);
    }
}

// The carrier picks the hostile ship in range by itself; its turret and launcher follow that choice.
TEST_F(LauncherTest, ASalvoLaunchesItsMissilesApartAndIsPaidOnce) {
    auto data = MissileValues(20, 5);
    // With the bounds 2 and 3 the test expects exactly two missiles.
    data->minNumberOfFires = 2;
    data->maxNumberOfFires = 3;
    data->energyPerShot = 9;
    GameObject* original = MissileTemplate("Salvo", data);
    lists->MakeHostile("Faction1");
    ShipController* carrier = StillPlayerCarrier(1);
    auto* launcher = Weapon(Mount(carrier, LauncherModule(original)))->GetComponent<MissileSpawner>();
    EXPECT_TRUE(launcher->burstFire);
    EXPECT_EQ(MissileSpawner::playerMissileCount, 1);
    Target("Faction1", carrier->transform().position() + engine::Vector3{40, 0, 0});
    Frames(1);
    carrier->shipStats->StopAllRoutines();  // no recharge in between
    const float energyBefore = carrier->shipStats->energyShip;
    // Runs frame by frame for at most 720 frames and stops as soon as the second missile is out,
    // while the first is still flying.
    for (int frame = 0; frame < 60 * 12 && ActiveCopies(original) < 2; ++frame) Frames(1);
    EXPECT_EQ(ActiveCopies(original), 2);
    // The extra wait would reveal a third missile.
    RunGameSeconds(0.3);
    EXPECT_EQ(ActiveCopies(original), 2);
    // The cost of 9 is taken for the salvo as a whole; paying per missile would take 18.
    EXPECT_FLOAT_EQ(energyBefore - carrier->shipStats->energyShip, 9.0f);
}

}  // namespace
