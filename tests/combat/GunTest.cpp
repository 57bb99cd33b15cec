/*
 * Checks what a weapon is worth, how far its shot reaches, when its aim is good enough, and how
 * guns fire in a running scene. The value, range and aim tests compare single calculations with
 * numbers worked out by hand. The firing tests make a shot template, mount a gun module holding it
 * on a ship, supply a target and then advance frames or game time. They judge the result by the
 * shots made, the energy spent and the links between gun, turret and ship.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "game/combat/WeaponRules.h"
#include "tests/combat/WeaponFixture.h"

using namespace fleet;
using namespace fleet::testing;
using engine::GameObject;

namespace {

// The attack flag picks between two formulas for the same data, and what names the case in a
// failure message.
struct GunValueCase {
    const char* what;
    int hull, shield, energy, energyPerShot, minFires, maxFires;
    float minRecharge, maxRecharge, range;
    bool attack;
    float expected;
};

class GunValue : public ::testing::TestWithParam<GunValueCase> {};

TEST_P(GunValue, FollowsTheFormulaOfItsKind) {
    const GunValueCase& c = GetParam();
    ProjectileData data;
    data.hullDamage = c.hull;
    data.shieldDamage = c.shield;
    data.energyDamage = c.energy;
    data.energyPerShot = c.energyPerShot;
    data.minNumberOfFires = c.minFires;
    data.maxNumberOfFires = c.maxFires;
    data.minRechargeTime = c.minRecharge;
    data.maxRechargeTime = c.maxRecharge;
    // The range is passed separately because the data does not hold it.
    EXPECT_FLOAT_EQ(ProjectileSpawner::StrengthValue(data, c.range, c.attack), c.expected) << c.what;
}

// In the burst case the 4.5 taken off is the mean recharge of 2.5 plus the 2 energy per shot,
// giving 14.5 × 53.1 = 769.95. Hull damage alone is worth 0 in attack but still counts in defence,
// where 3 hull gives 14 × 23.6 = 330.4.
INSTANTIATE_TEST_SUITE_P(
    Guns, GunValue,
    ::testing::Values(
        // (7 + 2.5 × 1) × (50 / 5 − 1.5 + 15 × 3)
        GunValueCase{"shield and hull", 4, 2, 0, 0, 1, 1, 1, 2, 50, true, 508.25f},
        // fires (2 + 4) / 2 = 3; (hull + shield) / 2 = 3 truncated from 3.5
        GunValueCase{"burst, odd damage sum", 3, 4, 0, 2, 2, 4, 2, 3, 63, true, (7 + 7.5f) * (12.6f - 4.5f + 45)},
        GunValueCase{"energy drain", 0, 0, 3, 0, 1, 1, 1.5f, 2.5f, 60, true, 16 * (12 - 2 + 30.0f)},
        GunValueCase{"neither shield nor energy", 5, 0, 0, 0, 1, 1, 1, 2, 60, true, 0},
        // (fires 2 + 12) × (48 / 5 − 1 + 5 × 3)
        GunValueCase{"defence", 3, 0, 0, 0, 1, 3, 0.8f, 1.2f, 48, false, 14 * (9.6f - 1 + 15)}));

// The mean of 2 and 4 fires gives 7 + 5.1 = 12.1. The other factor is 12 − 8 + 6 × 44 = 268, so
// the launcher is worth 3242.8.
TEST(LauncherValue, FollowsItsFormula) {
    MissileData data;
    data.minNumberOfFires = 2;
    data.maxNumberOfFires = 4;
    data.minRechargeTime = 2;
    data.maxRechargeTime = 4;
    data.energyPerShot = 5;
    data.rotateSpeed = 1.5f;
    data.hullDamage = 25;
    // (7 + 1.7 × 3) × (60 / 5 − (3 + 5) + 6 × (15 + (4 + 25)))
    EXPECT_FLOAT_EQ(MissileSpawner::StrengthValue(data, 60, 4), 12.1f * 268.0f);
}

struct ShotRangeCase {
    int speed;
    float lifetime;
    bool chaff;
    float expected;
};

class ShotRange : public ::testing::TestWithParam<ShotRangeCase> {};

// A plain shot at speed 40 for 1.5 s reaches 60. Chaff at 30 for 2 s would also reach 60 but is
// cut to about 33.3.
TEST_P(ShotRange, IsLifetimeTimesSpeedAndLessForChaff) {
    const ShotRangeCase& c = GetParam();
    Projectile shot;
    shot.projectileData = engine::Asset<ProjectileData>("ProjectileData/Range", std::make_shared<ProjectileData>());
    // The asset gives read-only access. Casting that away is allowed because the data was created
    // non-const just above.
    const_cast<ProjectileData&>(*shot.projectileData).speed = c.speed;
    const_cast<ProjectileData&>(*shot.projectileData).disableThisAfter = c.lifetime;
    shot.isChaff = c.chaff;
    EXPECT_NEAR(shot.CalculateRange(), c.expected, 1e-3f);
    // CalculateRange must also store its result, not just return it.
    EXPECT_NEAR(shot.range, c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shots, ShotRange,
                         ::testing::Values(ShotRangeCase{40, 1.5f, false, 60.0f}, ShotRangeCase{30, 2.0f, true, 33.333f},
                                           ShotRangeCase{0, 2.0f, false, 0.0f}));

// The threshold is a cosine, so a larger value means a narrower cone.
struct AimCase {
    float threshold;
    float cosine;
    bool passes;
};

class AimTest : public fleet::testing::EngineTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimTest, PassesOnlyStrictlyInsideTheCone) {
    const AimCase& c = GetParam();
    GameObject* weapon = GameObject::Create("Weapon");
    // The target lies on the +x axis, so turning the weapon by the arc cosine makes the cosine
    // between its axis and the target equal the case's value. For 0.9705 that is about 13.95
    // degrees.
    const float degrees = std::acos(c.cosine) * engine::Mathf::Rad2Deg;
    weapon->transform().SetRotation(engine::Quaternion::FromZ(degrees));
    EXPECT_EQ(weapons::AimTestPasses(weapon->transform(), {100, 0, 0}, c.threshold), c.passes)
        << "threshold " << c.threshold << " cosine " << c.cosine;
}

// The cosines stand slightly to either side of a limit, since one exactly on it could round either
// way through the angle and the rotation. The homing cone is far wider, passing at about 45
// degrees.
INSTANTIATE_TEST_SUITE_P(Cones, AimTest,
                         ::testing::Values(AimCase{ProjectileSpawner::kAimThreshold, 0.9705f, true},
                                           AimCase{ProjectileSpawner::kAimThreshold, 0.9695f, false},
                                           AimCase{MissileSpawner::kHomingAimThreshold, 0.705f, true},
                                           AimCase{MissileSpawner::kHomingAimThreshold, 0.695f, false},
                                           AimCase{MissileSpawner::kStraightAimThreshold, 0.9695f, false}));

class GunFiring : public WeaponTest {
protected:
    // A fighter (it never pays, keeps its own shot) facing +x with a gun and an enemy ahead.
    ShipController* ArmedFighter(GameObject* shot, float enemyDistance) {
        ShipDesign design;
        design.name = "Fighter";
        design.kind = Kind::EnemyFighter;
        design.tag = "Faction1";
        ShipController* fighter = Hold(MakeShip(design));
        gun = Weapon(Mount(fighter, GunModule(shot)))->GetComponent<ProjectileSpawner>();
        enemy = Target("Player", {enemyDistance, 0, 0}, Kind::PlayerCarrier);
        // Target and distance are written into the ship's record by hand, and the gun goes by that
        // record. A test can therefore change the distance without moving the enemy.
        fighter->closestEnemy = &enemy->gameObject();
        fighter->distanceFromEnemy = enemyDistance;
        return fighter;
    }

    // Both stay null until ArmedFighter runs, and each call replaces them.
    ProjectileSpawner* gun = nullptr;
    ShipController* enemy = nullptr;
};

TEST_F(GunFiring, AnAiGunFiresOnlyAtEnemiesStrictlyWithinRange) {
    struct Case {
        float distance;
        bool fires;
    };
    for (Case c : {Case{59.9f, true}, Case{60.0f, false}}) {
        // Each distance gets its own template, so the shots counted below belong to this pass
        // alone.
        GameObject* shot = ShotTemplate("Laser " + std::to_string(c.distance), ShotData(4, 4));  // range 60
        ShipController* fighter = ArmedFighter(shot, 30.0f);
        // The enemy stays 30 away in the scene; only the recorded distance decides. 59.9 is inside
        // the range of 60, and 60 itself is already outside.
        fighter->distanceFromEnemy = c.distance;
        RunGameSeconds(2.3);
        EXPECT_EQ(ShotsMade(shot) > 0, c.fires) << "distance " << c.distance;
        // The pair is switched off so that it takes no part in the next pass.
        fighter->gameObject().SetActive(false);
        enemy->gameObject().SetActive(false);
    }
}

TEST_F(GunFiring, AWaitForTheAimEndsWhenTheTargetGoesAndTheGunTurnsToTheNextOne) {
    GameObject* shot = ShotTemplate("Laser", ShotData(4, 4));
    ShipController* fighter = ArmedFighter(shot, 30.0f);
    enemy->transform().SetPosition({0, 30, 0});  // off the gun's axis: the aim test waits
    RunGameSeconds(2.1);
    // Proves that the gun had taken this target before it vanishes; otherwise the switch below
    // would show nothing.
    ASSERT_EQ(gun->closestEnemy.get(), &enemy->gameObject());
    enemy->gameObject().SetActive(false);
    // The new target lies straight ahead, so the aim test can pass once the gun lets go of the old
    // one.
    ShipController* next = Target("Player", {30, 0, 0}, Kind::PlayerCarrier);
    fighter->closestEnemy = &next->gameObject();
    RunGameSeconds(3.0 + 2.0 + 0.3);
    EXPECT_EQ(gun->closestEnemy.get(), &next->gameObject());
    EXPECT_GT(ShotsMade(shot), 0);
}

// The carrier picks the hostile ship in range by itself; its turret and gun follow that choice.
TEST_F(GunFiring, ABurstAlternatesBarrelsEndsOnTheGunsOwnAndIsPaidOnce) {
    auto data = ShotData(3, 3);
    data->minNumberOfFires = 3;
    data->maxNumberOfFires = 4;
    data->energyPerShot = 7;
    GameObject* shot = ShotTemplate("Burst", data);
    // The carrier chooses its own target, so the side must be hostile before the ship is placed.
    lists->MakeHostile("Faction1");
    ShipController* carrier = StillPlayerCarrier(1);
    GameObject* turret = Mount(carrier, GunModule(shot, true, true));
    ASSERT_TRUE(turret);
    auto* burstGun = Weapon(turret)->GetComponent<ProjectileSpawner>();
    Target("Faction1", carrier->transform().position() + engine::Vector3{50, 0, 0});
    Frames(1);
    carrier->shipStats->StopAllRoutines();  // no recharge in between

    // A pooled copy is recorded the first time it is found active, giving the order of the shots.
    // The three vectors share their indexes.
    std::vector<engine::Handle<GameObject>> seen;
    std::vector<bool> fromOwnBarrel;
    std::vector<float> times;
    const float energyBefore = carrier->shipStats->energyShip;
    // The limit of 600 frames ends the search if the gun never completes its three shots.
    for (int frame = 0; frame < 60 * 10 && seen.size() < 3; ++frame) {
        Frames(1);
        const engine::Vector3 own = burstGun->transform().position();
        const engine::Vector3 second = burstGun->secondFirePoint->transform().position();
        for (const auto& copy : shots->pooledObjects)
            if (copy && copy->activeSelf() && std::find(seen.begin(), seen.end(), copy) == seen.end()) {
                seen.push_back(copy);
                const engine::Vector3 at = copy->transform().position();
                // A copy is examined in the frame it appears, while it is still near its barrel,
                // so the closer fire point is the one it left. Squared distances are enough for
                // the comparison.
                fromOwnBarrel.push_back((at - own).sqrMagnitude() < (at - second).sqrMagnitude());
                times.push_back(engine::Time::time());
            }
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(fromOwnBarrel, (std::vector<bool>{true, false, true}));
    for (int i = 1; i < 3; ++i) {
        // Shots in a burst are 0.1 to 0.2 s apart. The extra 0.02 covers the delay until the end
        // of a frame, when a copy is first noticed.
        EXPECT_GE(times[i] - times[i - 1], 0.1f - 0.02f);
        EXPECT_LE(times[i] - times[i - 1], 0.2f + 0.02f);
    }
    // Three shots paid for singly would cost 21; the whole burst costs 7.
    EXPECT_NEAR(energyBefore - carrier->shipStats->energyShip, 7.0f, 1e-3f);
}

TEST_F(GunFiring, AnAiCarrierFiresARandomShotOfItsSidesFolderWhateverTheGunHolds) {
    GameObject* shot = ShotTemplate("Editor Shot", ShotData(4, 4));
    ShipDesign design;
    design.tag = "Faction1";
    ShipController* carrier = MakeShip(design);
    auto* burst = Weapon(Mount(carrier, GunModule(shot, true, true)))->GetComponent<ProjectileSpawner>();
    std::vector<std::string> folder;
    for (GameObject* t : engine::Resources::LoadAll("AmmunitionEnemy/F1 Burst")) folder.push_back(t->name());
    ASSERT_FALSE(folder.empty());
    // The pick is random, so the test accepts any template of the folder. "Editor Shot", which the
    // module was given, must have been replaced.
    EXPECT_NE(std::find(folder.begin(), folder.end(), burst->projectilePrefab->name()), folder.end());
    // The range has to be that of the shot picked, not of the one the module came with.
    EXPECT_FLOAT_EQ(burst->range, burst->projectileScript->range);
}

TEST_F(GunFiring, GunsOnPlayerCarriersCountAndLinkTheirTurret) {
    GameObject* shot = ShotTemplate("Laser", ShotData(4, 4));
    ShipDesign design;
    design.kind = Kind::PlayerCarrier;
    design.tag = "Player";
    design.shipNumber = 2;
    ShipController* carrier = MakeShip(design);
    // Read before mounting, so the difference below is the gun's own contribution.
    const float before = carrier->totalValue;
    GameObject* turret = Mount(carrier, GunModule(shot));
    ASSERT_TRUE(turret);
    EXPECT_EQ(ProjectileSpawner::playerLaserCount, 1);
    auto* gunOnIt = Weapon(turret)->GetComponent<ProjectileSpawner>();
    EXPECT_EQ(turret->GetComponent<AttackTurret>()->projectileSpawner.get(), gunOnIt);
    // 60 is the range of this shot, and true selects the attack formula.
    EXPECT_FLOAT_EQ(carrier->totalValue - before, ProjectileSpawner::StrengthValue(*gunOnIt->projectileData, 60, true));
}

}  // namespace
