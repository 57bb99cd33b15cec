/*
 * Tests when a beam lights, how long it stays lit, what it costs, what it damages, and when it
 * looks for a target afresh. A typical test builds a carrier with ArmedCarrier or DefendedCarrier,
 * lets game time run past the one-second recharge, and then reads the beam, the target's stats and
 * the carrier's energy. Targets are assigned by hand through Aim and the turret does not turn by
 * itself, so angle, distance and energy can be varied one at a time. The parameterised tests place
 * their cases close to either side of a limit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/combat/BeamFixture.h"

using namespace fleet;
using namespace fleet::testing;
using engine::GameObject;

namespace {

// Layers for the targets' colliders. They decide what the beam's ray can hit, so a ship moved off
// them is passed through even while it is the carrier's chosen enemy.
constexpr int kFaction2Hull = 11;
constexpr int kFaction2Shield = 12;
constexpr int kPlayerHull = 3;

class BeamTest : public BeamTestBase {
protected:
    // A faction 1 carrier at the origin with an attack beam; its enemy a faction 2 carrier 20 units ahead.
    BeamSpawner* ArmedCarrier(float hull = 10.0f, int shield = 0, int range = 60, bool shieldLayer = false) {
        carrier = Target("Faction1", {});
        // Without shieldLayer the shield goes on layer 0, which the ray passes through, so the
        // hull behind it takes the hit.
        enemy = Enemy("Faction2", {20, 0, 0}, kFaction2Hull, shieldLayer ? kFaction2Shield : 0);
        lists->SetTargetShipLayers();
        turret = Mount(carrier, BeamModule(hull, shield, range));
        Aim(enemy, 20.0f);
        return Weapon(turret)->GetComponent<BeamSpawner>();
    }

    ShipController* Enemy(const std::string& tag, engine::Vector3 at, int hullLayer, int shieldLayer) {
        ShipController* ship = Target(tag, at);
        ship->gameObject().SetLayer(hullLayer);
        ship->transform().Find("Shield")->gameObject().SetLayer(shieldLayer);
        return ship;
    }

    // The distance is stated, not measured, and need not match the positions: BeamFireTest claims
    // 59.9 or 60 while the enemy stays 20 units away.
    void Aim(ShipController* at, float distance) {
        carrier->closestEnemy = &at->gameObject();
        carrier->distanceFromEnemy = distance;
    }

    // At 0 degrees the turret faces along x, where ArmedCarrier puts the enemy, so the angle given
    // is also the aim error.
    void TurnTurret(float degrees) { turret->transform().SetRotation(engine::Quaternion::FromZ(degrees)); }

    ShipStats& StatsOf(ShipController* ship) { return *ship->shipStats; }

    ShipController* carrier = nullptr;
    ShipController* enemy = nullptr;
    GameObject* turret = nullptr;
};

// An aim error and whether the beam should be lit at it. The lighting and the staying-lit tests
// share the type but have different limits.
struct AimCase {
    float degrees;
    bool lights;
};

class BeamLightingAim : public BeamTest, public ::testing::WithParamInterface<AimCase> {};

// cos 11° = 0.982, cos 12° = 0.978.
TEST_P(BeamLightingAim, LightsOnlyWithinTheTightAimTest) {
    const AimCase& c = GetParam();
    BeamSpawner* beam = ArmedCarrier();
    TurnTurret(c.degrees);
    // Covers the one-second recharge and the first shot. A beam that lights takes its 10 points
    // once, so the hull goes from 100 to 90.
    RunGameSeconds(1.2);
    EXPECT_EQ(beam->isLaserEnabled, c.lights) << c.degrees;
    EXPECT_EQ(StatsOf(enemy).hullShip, c.lights ? 90 : 100);
}

// The limit lies between 11 and 12 degrees, and the case of -12 shows that an error to the other
// side counts just the same.
INSTANTIATE_TEST_SUITE_P(Boundary, BeamLightingAim,
                         ::testing::Values(AimCase{0.0f, true}, AimCase{11.0f, true}, AimCase{12.0f, false},
                                           AimCase{-12.0f, false}));

class BeamStayingLit : public BeamTest, public ::testing::WithParamInterface<AimCase> {};

// cos 17° = 0.956, cos 19° = 0.946.
TEST_P(BeamStayingLit, StaysLitDownToTheLooseAimTest) {
    const AimCase& c = GetParam();
    BeamSpawner* beam = ArmedCarrier();
    RunGameSeconds(1.1);
    ASSERT_TRUE(beam->isLaserEnabled);
    // Turned only after the beam has lit straight ahead. At 17 degrees it could not have lit at
    // all, since lighting already fails at 12, yet a lit beam survives that error.
    TurnTurret(c.degrees);
    Frames(2);
    EXPECT_EQ(beam->isLaserEnabled, c.lights) << c.degrees;
    EXPECT_EQ(beam->lineRenderer->enabled(), c.lights);
}

INSTANTIATE_TEST_SUITE_P(Boundary, BeamStayingLit,
                         ::testing::Values(AimCase{17.0f, true}, AimCase{19.0f, false}));

struct FireCase {
    float distance;
    float energy;
    bool fires;
};

class BeamFireTest : public BeamTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(BeamFireTest, NeedsTheEnergyAndTheEnemyStrictlyWithinRange) {
    const FireCase& c = GetParam();
    BeamSpawner* beam = ArmedCarrier();
    Aim(enemy, c.distance);
    StatsOf(carrier).energyShip = c.energy;
    StatsOf(carrier).additionalEnergy = 50.0f;  // the module pool does not count for the test
    RunGameSeconds(1.2);
    EXPECT_EQ(beam->isLaserEnabled, c.fires) << c.distance << " " << c.energy;
    // The two stores are added up because the cost may come from either one. With 30 in the ship
    // and 50 in the pool, a shot takes the sum from 80 to 75.
    const float left = StatsOf(carrier).energyShip + StatsOf(carrier).additionalEnergy;
    EXPECT_FLOAT_EQ(left, c.energy + 50.0f - (c.fires ? 5.0f : 0.0f));
}

// The range is 60 and the cost 5. A distance of exactly 60 is already too far, whereas an energy
// of exactly 5 is enough and 4.9 is not.
INSTANTIATE_TEST_SUITE_P(Boundary, BeamFireTest,
                         ::testing::Values(FireCase{59.9f, 30, true}, FireCase{60.0f, 30, false},
                                           FireCase{20.0f, 5, true}, FireCase{20.0f, 4.9f, false}));

struct DamageCase {
    float hullDamage;
    int shieldDamage;
    bool shieldOnTheRay;
    int hullAfter;
    float shieldAfter;
};

class BeamDamage : public BeamTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BeamDamage, DealsItsDamageOnceAsItLights) {
    const DamageCase& c = GetParam();
    BeamSpawner* beam = ArmedCarrier(c.hullDamage, c.shieldDamage, 60, c.shieldOnTheRay);
    RunGameSeconds(1.1);
    ASSERT_TRUE(beam->isLaserEnabled);
    // A beam that went on dealing damage while lit would show more than one hit's loss after this
    // extra time.
    RunGameSeconds(0.9);  // still within the shortest lit time
    EXPECT_EQ(StatsOf(enemy).hullShip, c.hullAfter);
    EXPECT_FLOAT_EQ(StatsOf(enemy).shieldShip, c.shieldAfter);
    EXPECT_EQ(beam->enemyShipController.get(), enemy);
}

// Hull damage loses its fraction: 7.9 takes 7 points, so 100 becomes 93, and 0.9 takes none. With
// the shield on the ray, the shield takes its 4 points and the hull is spared.
INSTANTIATE_TEST_SUITE_P(Hits, BeamDamage,
                         ::testing::Values(DamageCase{7.9f, 4, false, 93, 100.0f}, DamageCase{7.9f, 4, true, 100, 96.0f},
                                           DamageCase{0.9f, 0, false, 100, 100.0f}));

// An empty shield still stops the ray, so the hull behind it is not reached. The beam counts as
// lit while its line stays hidden, which is why the flag and the renderer are checked separately,
// and the energy stays at 40.
TEST_F(BeamTest, AnEmptyShieldTakesNothingAndTheBeamStaysUnpaidAndUnseen) {
    BeamSpawner* beam = ArmedCarrier(10.0f, 4, 60, true);
    StatsOf(enemy).shieldShip = 0.0f;
    RunGameSeconds(1.2);
    EXPECT_TRUE(beam->isLaserEnabled);
    EXPECT_FALSE(beam->lineRenderer->enabled());
    EXPECT_EQ(StatsOf(enemy).hullShip, 100);
    EXPECT_FLOAT_EQ(StatsOf(carrier).energyShip, 40.0f);
}

TEST_F(BeamTest, TheWidthGrowsFromNothingToFullAndBackOverTheLitTime) {
    BeamSpawner* beam = ArmedCarrier();
    RunGameSeconds(1.1);
    ASSERT_TRUE(beam->isLaserEnabled);
    // waitBeforDisabling is the whole lit time, so the width should peak about halfway through it.
    const float half = beam->waitBeforDisabling * 0.5f;
    float peak = 0.0f;
    // Lies below any real width, so a first width of 0 is not taken for a fall.
    float previous = -1.0f;
    bool rising = true;
    for (float t = 0.0f; t < half * 2.0f - 0.05f; t += 1.0f / 60.0f) {
        Frames(1);
        const float width = beam->lineRenderer->widthMultiplier;
        if (width < previous) rising = false;
        // Once the width has dropped, rising stays false and each later width may only be equal or
        // smaller. A second swell would fail here.
        if (!rising) {
            EXPECT_LE(width, previous + 1e-5f);
        }
        peak = std::max(peak, width);
        previous = width;
    }
    EXPECT_NEAR(peak, 1.0f, 0.05f);
    EXPECT_LT(previous, 0.1f);
}

struct LookCase {
    bool attack;
    int orderOffset;
    float pitch;
};

class BeamLook : public BeamTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(BeamLook, TakesTheSidesLookOrderAndPitch) {
    const LookCase& c = GetParam();
    carrier = Target("Faction2", {});
    GameObject* module = Mount(carrier, BeamModule(10, 0, 60, c.attack), c.attack);
    // Shorter than the recharge of one second, so the beam has not fired. Look, order and pitch
    // must already be settled before the first shot.
    RunGameSeconds(0.3);
    auto* beam = Weapon(module)->GetComponent<BeamSpawner>();
    EXPECT_EQ(beam->allParticles, beam->enemy2Particles);
    EXPECT_EQ(beam->lineRenderer->sortingOrder, carrier->orderInLayer + c.orderOffset);
    EXPECT_EQ(beam->isAttackTurret, c.attack);
    if (c.attack) {
        EXPECT_FLOAT_EQ(module->GetComponent<engine::AudioSource>()->pitch, c.pitch);
    }
    // The count is shared by all beams. A beam of a faction leaves it at 0, while that of a
    // player's carrier brings it to 1 in the next test.
    EXPECT_EQ(BeamSpawner::playerBeamCount, 0);
}

// An attack beam is drawn one step above its carrier and a defence beam one step below. The pitch
// is compared for attack beams only, so the 0 of the second case is not used.
INSTANTIATE_TEST_SUITE_P(Roles, BeamLook, ::testing::Values(LookCase{true, 1, 2.0f}, LookCase{false, -1, 0.0f}));

TEST_F(BeamTest, APlayerCarriersBeamCountsLinksItsTurretAndSoundsHigher) {
    ShipDesign design;
    design.kind = Kind::PlayerCarrier;
    design.tag = "Player";
    design.shipNumber = 2;
    carrier = MakeShip(design);
    GameObject* module = Mount(carrier, BeamModule(10, 0, 60));
    auto* beam = Weapon(module)->GetComponent<BeamSpawner>();
    EXPECT_EQ(BeamSpawner::playerBeamCount, 1);
    EXPECT_TRUE(beam->isPlayerShip);
    EXPECT_EQ(beam->allParticles, beam->playerParticles);
    EXPECT_EQ(module->GetComponent<AttackTurret>()->beamSpawner.get(), beam);
    // The pitch is 3 for the player, against 2 for the faction's attack beam in BeamLook.
    EXPECT_FLOAT_EQ(module->GetComponent<engine::AudioSource>()->pitch, 3.0f);
}

struct StrengthCase {
    float hull;
    int shield, range, energy;
    float minRecharge, maxRecharge, expected;
};

// Needs no fixture with a world, because StrengthValue is static and works from its arguments
// alone.
class BeamStrength : public ::testing::TestWithParam<StrengthCase> {};

TEST_P(BeamStrength, FollowsTheFormulaOfItsDamageKind) {
    const StrengthCase& c = GetParam();
    EXPECT_FLOAT_EQ(BeamSpawner::StrengthValue(c.hull, c.shield, c.range, c.energy, c.minRecharge, c.maxRecharge),
                    c.expected);
}

// The first three cases differ only in shield damage. From 1 to 10 the value rises from 638 to
// 687.5, or 5.5 a point, but from 0 to 1 it rises by 13. A beam without shield damage thus does
// not lie on the same line as the others.
INSTANTIATE_TEST_SUITE_P(Formulas, BeamStrength,
                         ::testing::Values(StrengthCase{10, 10, 60, 5, 2, 3, 687.5f},
                                           StrengthCase{10, 1, 60, 5, 2, 3, 638.0f},
                                           StrengthCase{10, 0, 60, 5, 2, 3, 625.0f},
                                           StrengthCase{2, 0, 40, 4, 1, 2, 365.0f}));

TEST_F(BeamTest, AddsItsStrengthToItsShipWhenItWakes) {
    carrier = Target("Faction1", {});
    // Read before mounting, so that whatever the ship is already worth drops out of the
    // comparison.
    const float before = carrier->totalValue;
    Mount(carrier, BeamModule(10, 10, 60));
    EXPECT_FLOAT_EQ(carrier->totalValue - before, BeamSpawner::StrengthValue(10, 10, 60, 5, 1.0f, 1.0f));
}

struct KeptColliderCase {
    const char* change;
};

class BeamKeptCollider : public BeamTest, public ::testing::WithParamInterface<KeptColliderCase> {};

// The next beam works with the last ray's collider only while it is still a live target.
TEST_P(BeamKeptCollider, AStaleColliderIsCastForAnew) {
    const std::string change = GetParam().change;
    lists->playerEnemies = {"Faction1"};
    carrier = Target("Faction1", {});
    ShipController* first = Enemy("Player", {20, 0, 0}, kPlayerHull, 0);
    // Stands behind the first ship on the same line, 40 units out against 20. The second shot can
    // reach it only if the old collider is dropped and a new ray ignores the first ship.
    ShipController* second = Enemy("Faction2", {40, 0, 0}, kFaction2Hull, 0);
    lists->SetTargetShipLayers();
    turret = Mount(carrier, BeamModule(10, 0, 60));
    auto* beam = Weapon(turret)->GetComponent<BeamSpawner>();
    Aim(first, 20.0f);
    RunGameSeconds(1.1);
    ASSERT_EQ(StatsOf(first).hullShip, 90);
    // Waits for the lit time to end, for at most 150 frames, which is 2.5 seconds at 60 frames per
    // second.
    for (int frame = 0; frame < 150 && beam->isLaserEnabled; ++frame) Frames(1);
    ASSERT_FALSE(beam->isLaserEnabled);
    // The collider is still remembered after the beam goes out. Without this the rest of the test
    // would prove nothing about dropping it.
    ASSERT_EQ(beam->hitCollider.get(), first->GetComponent<engine::BoxCollider2D>());

    // Either the ship is switched off, or it stays in the ray's path but its side is no longer an
    // enemy. The recharge that follows must end in a hit on the second ship in both cases.
    if (change == "gone") first->gameObject().SetActive(false);
    else lists->playerEnemies.clear();
    lists->SetTargetShipLayers();
    Aim(second, 40.0f);
    RunGameSeconds(1.1);  // the recharge
    EXPECT_EQ(StatsOf(first).hullShip, 90) << change;
    EXPECT_EQ(StatsOf(second).hullShip, 90) << change;
}

INSTANTIATE_TEST_SUITE_P(Changes, BeamKeptCollider,
                         ::testing::Values(KeptColliderCase{"gone"}, KeptColliderCase{"spared"}));

TEST_F(BeamTest, AFirstRayThatFindsNothingLightsNothingAndPaysNothing) {
    BeamSpawner* beam = ArmedCarrier();
    // Still the carrier's chosen enemy and at the same place, but on layer 0 the ray misses it.
    // The shot is given up before the energy is charged, which leaves the full 40.
    enemy->gameObject().SetLayer(0);
    RunGameSeconds(1.2);
    EXPECT_FALSE(beam->isLaserEnabled);
    EXPECT_EQ(beam->temp, 1);
    EXPECT_FLOAT_EQ(StatsOf(carrier).energyShip, 40.0f);
}

TEST_F(BeamTest, ATargetThatGoesDuringTheAimWaitLetsTheBeamTryAgain) {
    ArmedCarrier();
    // Facing 90 degrees away, the charged beam cannot light and is left waiting for its aim. The
    // next enemy is then placed at (0, 20), straight ahead of the turned turret, so a new try can
    // succeed without any turning.
    TurnTurret(90.0f);
    RunGameSeconds(1.2);
    enemy->gameObject().SetActive(false);
    RunGameSeconds(0.5);
    ShipController* next = Enemy("Faction2", {0, 20, 0}, kFaction2Hull, 0);
    Aim(next, 20.0f);
    RunGameSeconds(2.5);
    EXPECT_EQ(StatsOf(next).hullShip, 90);
}

class DefenceBeamTest : public BeamTest {
protected:
    // A faction 1 carrier whose defence beam faces a still 5-point missile 20 units ahead.
    BeamSpawner* DefendedCarrier(float hullDamage) {
        carrier = Target("Faction1", {});
        lists->SetTargetShipLayers();
        auto data = MissileValues(0.0f, 30.0f);
        data->hullMissile = 5.0f;
        GameObject* missileTemplate = MissileTemplate("Incoming", data, "Faction2Missile");
        GameObject* copy = effects->GetPooledObject(missileTemplate->name());
        copy->SetLayer(15);
        copy->transform().SetPosition({20, 0, 0});
        missile = copy->GetComponent<Missile>();
        // The missile belongs to a ship 80 units off to the side, far outside the beam's range of
        // 30.
        missile->shipController = Target("Faction2", {0, 80, 0});
        copy->SetActive(true);
        // Entered in the list of faction 1's missile targets by hand, once the copy is active.
        lists->allMissilesToTargetF1.emplace_back(copy);
        turret = Mount(carrier, BeamModule(hullDamage, 0, 30, false), false);
        return Weapon(turret)->GetComponent<BeamSpawner>();
    }

    Missile* missile = nullptr;
};

TEST_F(DefenceBeamTest, TwoPointTicksShootAFivePointMissileDownOnTheThirdTick) {
    BeamSpawner* beam = DefendedCarrier(2.0f);
    TurnTurret(0.0f);
    // A negative time means that the event has not happened yet; the loop ends as soon as downAt
    // is set.
    float litAt = -1.0f;
    float downAt = -1.0f;
    for (int frame = 0; frame < 240 && downAt < 0.0f; ++frame) {
        Frames(1);
        if (litAt < 0.0f && beam->isLaserEnabled) litAt = engine::Time::time();
        if (missile->isIntercepted) downAt = engine::Time::time();
    }
    ASSERT_GE(litAt, 0.0f);
    ASSERT_GE(downAt, 0.0f);
    // The hull goes 5, 3, 1, -1, so the third tick is the deadly one. At 0.3 seconds after
    // lighting, the ticks come 0.1 seconds apart, the first of them 0.1 seconds after the beam
    // lights. The hull is not raised to 0 afterwards.
    EXPECT_NEAR(downAt - litAt, 0.3f, 0.04f);
    EXPECT_FLOAT_EQ(missile->missileHull, -1.0f);
}

}  // namespace
