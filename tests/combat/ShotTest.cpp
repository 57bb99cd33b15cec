/*
 * Checks what a shot does on contact with a shield, a hull or a missile, which sides it spares,
 * and how it slows and fades at the end of its life. Fire takes a copy from the pool by its
 * template's name and wakes it; a test then calls OnTriggerEnter2D itself with the collider to be
 * struck, so no flight or physics step is needed. The results show in the ship's stats, the
 * missile's hull and whether the shot is still active, as a spent shot goes back to the pool by
 * being switched off.
 */
#include <gtest/gtest.h>

#include "tests/combat/WeaponFixture.h"

using namespace fleet;
using namespace fleet::testing;
using engine::GameObject;

namespace {

// Which collider a test hands to the shot decides the kind of hit: the ship's shieldCollider for
// the shield, or the one from Hull for the ship's body.
class ShotTest : public WeaponTest {
protected:
    // A shot of the template taken from the pool and fired at the origin.
    Projectile* Fire(GameObject* shotTemplate) {
        GameObject* copy = shots->GetPooledObject(shotTemplate->name());
        copy->SetActive(true);
        return copy->GetComponent<Projectile>();
    }

    // The field is written directly, so a change of zero follows to run the stats' own shield
    // update without moving the number.
    static void SetShield(ShipController* ship, float shield) {
        ship->shipStats->shieldShip = shield;
        ship->shipStats->ChangeShield("", 0.0f);
    }

    // The box on the ship's own object; the shield has a separate collider, reached through
    // shieldCollider.
    engine::Collider2D& Hull(ShipController* ship) { return *ship->GetComponent<engine::BoxCollider2D>(); }
};

struct ShieldCase {
    float shield;
    int damage;
    bool shotEnds;
};

class ShieldHit : public ShotTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldHit, EndsTheShotOnlyWhileTheShieldStaysAboveZero) {
    const ShieldCase& c = GetParam();
    ShipController* ship = Target("Faction1", {});
    SetShield(ship, c.shield);
    Projectile* shot = Fire(ShotTemplate("Laser", ShotData(5, c.damage)));
    const int hullBefore = ship->shipStats->hullShip;
    shot->OnTriggerEnter2D(*ship->shieldCollider);
    // The shield is not held at zero: 3 - 4 leaves -1 in the last case.
    EXPECT_FLOAT_EQ(ship->shipStats->shieldShip, c.shield - static_cast<float>(c.damage));
    EXPECT_EQ(!shot->gameObject().activeSelf(), c.shotEnds);
    // A shot that ended on the shield has nothing left to strike. Otherwise the same shot goes on
    // to the hull and ends there.
    if (c.shotEnds) return;
    // Through the spent shield, the hull behind it takes the hull damage too.
    shot->OnTriggerEnter2D(Hull(ship));
    EXPECT_EQ(ship->shipStats->hullShip, hullBefore - 5);
    EXPECT_FALSE(shot->gameObject().activeSelf());
}

// What counts is the shield after the hit: 4.5 - 4 leaves 0.5 and stops the shot, while 4 - 4
// leaves 0 and lets it through.
INSTANTIATE_TEST_SUITE_P(Shields, ShieldHit,
                         ::testing::Values(ShieldCase{10, 4, true}, ShieldCase{4.5f, 4, true}, ShieldCase{4, 4, false},
                                           ShieldCase{3, 4, false}));

TEST_F(ShotTest, AShieldHitShowsItsEffectUnderTheShipAboveItsSprite) {
    ShipController* ship = Target("Faction1", {10, 0, 0});
    // The effect takes its order from this field, one above the ship: 12 + 1 = 13. It has to be
    // set before the hit.
    ship->orderInLayer = 12;
    Projectile* shot = Fire(ShotTemplate("Laser", ShotData(5, 4)));
    shot->OnTriggerEnter2D(*ship->shieldCollider);
    GameObject* effect = nullptr;
    // Pool copies that are not in use are inactive, so the active one is the effect the hit has
    // just shown. Empty entries are skipped.
    for (auto& copy : effects->pooledObjects)
        if (copy && copy->activeSelf()) effect = copy.get();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->parentObject(), &ship->gameObject());
    EXPECT_EQ(effect->GetComponent<engine::ParticleSystem>()->sortingOrder, 13);
    // The shot is at the origin and the ship at x = 10, so the effect's right axis must point
    // along positive x.
    EXPECT_NEAR(effect->transform().right().x, 1.0f, 1e-4f);  // from the shot toward the ship
}

struct EnergyCase {
    Kind kind;
    float scale;
    float energyLoss;
};

class EnergyShot : public ShotTest, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(EnergyShot, DrainsACarrierAndOnlyFlashesOnAFighter) {
    const EnergyCase& c = GetParam();
    ShipController* ship = Target("Faction1", {}, c.kind);
    ship->transform().SetLocalScale({c.scale, c.scale, 1});
    // Stops the stats' own timed routines, so that the energy difference comes from the shot
    // alone.
    ship->shipStats->StopAllRoutines();
    const float energyBefore = ship->shipStats->energyShip;
    const int hullBefore = ship->shipStats->hullShip;
    // The third value is the energy damage. Hull and shield damage are 0, which is why the hull
    // must stay as it was while the shot still ends.
    Projectile* shot = Fire(ShotTemplate("Ion", ShotData(0, 0, 3)));
    shot->OnTriggerEnter2D(Hull(ship));
    EXPECT_FLOAT_EQ(energyBefore - ship->shipStats->energyShip, c.energyLoss);
    EXPECT_EQ(ship->shipStats->hullShip, hullBefore);
    EXPECT_FALSE(shot->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Energy, EnergyShot,
                         ::testing::Values(EnergyCase{Kind::EnemyCarrier, 1.0f, 3.0f}, EnergyCase{Kind::EnemyFighter, 0.9f, 0.0f}));

struct SideCase {
    const char* shipTag;
    bool alliedWithPlayer;
    bool hit;
};

class ShotSides : public ShotTest, public ::testing::WithParamInterface<SideCase> {};

// The shot belongs to the player. It passes the player's own ships and allied ones without damage
// and stays active, so it can still strike something behind them.
TEST_P(ShotSides, SpareTheirOwnAndAlliedSides) {
    const SideCase& c = GetParam();
    if (c.alliedWithPlayer) lists->playerAllies.push_back(c.shipTag);
    ShipController* ship = Target(c.shipTag, {});
    const int hullBefore = ship->shipStats->hullShip;
    Projectile* shot = Fire(ShotTemplate("Laser", ShotData(5, 4)));
    shot->OnTriggerEnter2D(Hull(ship));
    EXPECT_EQ(ship->shipStats->hullShip < hullBefore, c.hit) << c.shipTag;
    EXPECT_EQ(shot->gameObject().activeSelf(), !c.hit);
}

INSTANTIATE_TEST_SUITE_P(Sides, ShotSides,
                         ::testing::Values(SideCase{"Player", false, false}, SideCase{"Faction1", true, false},
                                           SideCase{"Faction1", false, true}, SideCase{"Pirate", false, true}));

TEST_F(ShotTest, AnAllianceMadeAfterTheShotWokeIsSeenByIt) {
    ShipController* ship = Target("Faction2", {});
    const int hullBefore = ship->shipStats->hullShip;
    Projectile* shot = Fire(ShotTemplate("Laser", ShotData(5, 4)));
    // The alliance is made after the shot woke, so a list of sides copied at waking would miss it;
    // the relation has to be looked up at the moment of the hit.
    lists->playerAllies.push_back("Faction2");
    shot->OnTriggerEnter2D(Hull(ship));
    EXPECT_EQ(ship->shipStats->hullShip, hullBefore);
}

struct MissileSideCase {
    const char* missileTag;
    bool hit;
};

class AntiMissileShot : public ShotTest, public ::testing::WithParamInterface<MissileSideCase> {};

TEST_P(AntiMissileShot, HitsMissilesOfEveryOtherSideAndPassesShips) {
    const MissileSideCase& c = GetParam();
    // Makes Faction2 an ally in every case, so its missile is spared for that reason, while
    // PlayerMissile is spared as the player's own.
    lists->playerAllies.push_back("Faction2");
    GameObject* missileTemplate = MissileTemplate("Missile", MissileValues(20, 3), c.missileTag);
    GameObject* missile = effects->GetPooledObject(missileTemplate->name());
    missile->SetActive(true);
    auto* script = missile->GetComponent<Missile>();
    Projectile* shot = Fire(ShotTemplate("Flak", ShotData(3, 0)));

    ShipController* ship = Target("Faction1", {});
    const int hullBefore = ship->shipStats->hullShip;
    // An anti-missile shot ignores ships altogether, even hostile ones. It has to stay active here
    // because the same shot is used on the missile next.
    shot->OnTriggerEnter2D(Hull(ship));
    EXPECT_EQ(ship->shipStats->hullShip, hullBefore);
    ASSERT_TRUE(shot->gameObject().activeSelf());

    shot->OnTriggerEnter2D(*missile->GetComponent<engine::Collider2D>());
    // The missile has 4 hull and the shot takes 3, leaving 1, so a single hit does not bring it
    // down.
    EXPECT_FLOAT_EQ(script->missileHull, c.hit ? 1.0f : 4.0f) << c.missileTag;
    EXPECT_EQ(shot->gameObject().activeSelf(), !c.hit);
    if (!c.hit) return;
    // A second hit brings it to zero or below: it is shot down.
    Projectile* second = Fire(ShotTemplate("Flak 2", ShotData(3, 0)));
    second->OnTriggerEnter2D(*missile->GetComponent<engine::Collider2D>());
    EXPECT_FALSE(missile->activeSelf());
    EXPECT_TRUE(script->isIntercepted);
}

INSTANTIATE_TEST_SUITE_P(Missiles, AntiMissileShot,
                         ::testing::Values(MissileSideCase{"PlayerMissile", false}, MissileSideCase{"Faction2Missile", false},
                                           MissileSideCase{"Faction1Missile", true}, MissileSideCase{"PirateMissile", true}));

TEST_F(ShotTest, ChaffSlowsToAStopOverItsLifeAndAShotFadesOutBeforeItReturns) {
    auto data = ShotData(4, 0);
    // Speed and life are set before the template is built from this data, since the shot derives
    // its range from both: 30 x 2 = 60, divided by 1.8, is about 33.3.
    data->speed = 30;
    data->disableThisAfter = 2.0f;
    Projectile* chaff = Fire(ShotTemplate("Chaff", data, "Player", true));
    EXPECT_NEAR(chaff->range, 60.0f / 1.8f, 1e-3f);
    RunGameSeconds(1.0);
    // The speed falls evenly to zero over the 2 seconds of life, so halfway it is 30 / 2 = 15.
    EXPECT_NEAR(chaff->chaffSpeed, 15.0f, 1.0f);
    // At 2.2 seconds the life is over but the fade has 0.3 seconds left, so the shot is still
    // active and partly transparent. At 2.6 the fade, due to end at 2.5, has finished.
    RunGameSeconds(1.2);
    EXPECT_LT(chaff->chaffSpeed, 1.0f);
    ASSERT_TRUE(chaff->gameObject().activeSelf());  // fading: 0.5 s for a sprite
    EXPECT_LT(chaff->spriteRenderer->color.a, 1.0f);
    RunGameSeconds(0.4);
    EXPECT_FALSE(chaff->gameObject().activeSelf());
}

}  // namespace
