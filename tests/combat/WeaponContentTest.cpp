/*
 * Checks weapon content against the rules the combat code needs: ammunition templates match the
 * side and role of their folder, shots collide with the sector's layers other than their own, and
 * what a weapon module fires is listed in the sector's pools. The tests load real templates
 * through Resources, by folder names put together from side and kind, and read their components
 * without running a frame. Folder names are therefore part of what is tested. The pool check first
 * gathers the names of the pooled templates, then looks up each fired template by its object name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/content/AssetPaths.h"
#include "engine/content/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/combat/AttackTurret.h"
#include "game/combat/BeamSpawner.h"
#include "game/combat/DefenceTurret.h"
#include "game/combat/Missile.h"
#include "game/combat/MissileSpawner.h"
#include "game/combat/Projectile.h"
#include "game/combat/ProjectileSpawner.h"
#include "game/combat/RepairBeam.h"
#include "game/combat/TractorBeam.h"
#include "game/state/GameSetup.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;
using engine::GameObject;

namespace {

// One side whose ammunition is checked. With {"F1", "Faction1", 8} the test reads folders such as
// "AmmunitionEnemy/F1 Missile" and expects missiles tagged "Faction1Missile" on layer 8.
struct AmmunitionSideCase {
    const char* folderSide;
    const char* tag;
    int missileLayer;
};

class AmmunitionFolders : public fleet::testing::EngineTest, public ::testing::WithParamInterface<AmmunitionSideCase> {};

TEST_P(AmmunitionFolders, HoldShotsAndMissilesOfTheirSideAndRole) {
    const AmmunitionSideCase& c = GetParam();
    for (const std::string kind : {"Projectile", "Burst", "DProjectile"}) {
        const std::string folder = std::string("AmmunitionEnemy/") + c.folderSide + " " + kind;
        auto shots = engine::Resources::LoadAll(folder);
        EXPECT_FALSE(shots.empty()) << folder;
        for (GameObject* shot : shots) {
            auto* projectile = shot->GetComponent<Projectile>();
            // An ASSERT, because the lines below dereference projectileData; it ends the test for
            // this side at the first template without it.
            ASSERT_TRUE(projectile && projectile->projectileData) << shot->name();
            const ProjectileData& data = *projectile->projectileData;
            // Compares two booleans: a Projectile or Burst shot must damage shields or energy, a
            // DProjectile shot neither. A DProjectile with shieldDamage 1 gives true against false
            // and fails.
            EXPECT_EQ(data.shieldDamage > 0 || data.energyDamage > 0, kind != "DProjectile") << shot->name();
            // The tag picks the flag that must be set. It is compared with a std::string because
            // == on two const char* would compare addresses, not text.
            EXPECT_TRUE(c.tag == std::string("Faction1") ? projectile->isFaction1
                        : c.tag == std::string("Faction2") ? projectile->isFaction2
                                                            : projectile->isPirate)
                << shot->name();
            EXPECT_EQ(shot->layer(), kShotLayer) << shot->name();
            EXPECT_FALSE(shot->activeSelf()) << shot->name();
            auto* collider = shot->GetComponent<engine::Collider2D>();
            EXPECT_TRUE(collider && collider->isTrigger) << shot->name();
        }
    }
    const std::string folder = std::string("AmmunitionEnemy/") + c.folderSide + " Missile";
    auto missiles = engine::Resources::LoadAll(folder);
    EXPECT_FALSE(missiles.empty()) << folder;
    for (GameObject* missile : missiles) {
        auto* script = missile->GetComponent<Missile>();
        ASSERT_TRUE(script && script->missileData) << missile->name();
        EXPECT_EQ(missile->tag(), std::string(c.tag) + "Missile") << missile->name();
        EXPECT_EQ(missile->layer(), c.missileLayer) << missile->name();
        EXPECT_GE(missile->transform().childCount(), 1) << missile->name() << " needs its aim point";
    }
}

// Each entry runs the test once for its side. A new side needs its four folders, an entry here and
// its prefix in the side list of the pool test below.
INSTANTIATE_TEST_SUITE_P(Sides, AmmunitionFolders,
                         ::testing::Values(AmmunitionSideCase{"F1", "Faction1", 8}, AmmunitionSideCase{"F2", "Faction2", 15},
                                           AmmunitionSideCase{"P", "Pirate", 16}));

class ShotLayer : public fleet::testing::EngineTest {};

// Shots pass through each other; they still meet the ships' hull and shield layers and every
// side's missile layer, which anti-missile shots hit.
TEST_F(ShotLayer, MeetsEveryLayerOfTheSectorButItsOwn) {
    // Has to come before the loop, which reads the collision settings this call makes.
    SetLayerCollisions();
    for (int layer = 0; layer < engine::Physics2D::kLayerCount; ++layer) {
        if (layer == kMapPlaneLayer) continue;
        // Tests both directions: ignoring must be true for the shot layer itself and false for
        // every other layer checked.
        EXPECT_EQ(engine::Physics2D::GetIgnoreLayerCollision(kShotLayer, layer), layer == kShotLayer) << "layer " << layer;
    }
}

// Returns the object names of the templates listed in the sector's pools. Names are taken from the
// loaded objects, not from the template paths, because fired prefabs are compared by object name.
// A template that does not load adds no name; if the file is not found the set is empty, which the
// caller treats as a failure.
std::set<std::string> PooledNames() {
    std::set<std::string> names;
    auto path = engine::AssetPaths::Find("sector/Pools.json");
    if (!path) return names;
    std::ifstream in(*path);
    const engine::Json pools = engine::Json::parse(in);
    // Every object in the file is read as a pool, with itemsToPool expected in its first
    // component.
    for (const auto& pool : pools["objects"])
        for (const auto& item : pool["components"][0]["fields"]["itemsToPool"])
            if (GameObject* original = engine::Resources::Load(item["objectToPool"]["template"].get<std::string>()))
                names.insert(original->name());
    return names;
}

class WeaponModules : public fleet::testing::EngineTest {};

TEST_F(WeaponModules, EveryModuleCarriesItsWeaponAndEverythingItFiresIsPooled) {
    const std::set<std::string> pooled = PooledNames();
    // With no pooled names each lookup below would fail and hide the real cause, so the test stops
    // here.
    ASSERT_FALSE(pooled.empty());
    // The ASSERT returns from the lambda only, before the name of a null original is read.
    auto expectPooled = [&](const engine::Handle<GameObject>& original, const std::string& who) {
        ASSERT_TRUE(original) << who;
        EXPECT_TRUE(pooled.contains(original->name())) << original->name() << " fired by " << who;
    };
    for (const std::string folder : {"WeaponMain/1", "WeaponMain/2", "WeaponMain/3", "WeaponMain/4", "UtilityMain"}) {
        for (GameObject* module : engine::Resources::LoadAll(folder)) {
            // Modules with neither kind of turret are not held to the weapon rules.
            if (!module->GetComponent<AttackTurret>() && !module->GetComponent<DefenceTurret>()) continue;
            ASSERT_GE(module->transform().childCount(), 1) << module->name();
            // The weapon is found by position, so the order of a module's children matters.
            GameObject& weapon = module->transform().GetChild(0)->gameObject();
            if (auto* gun = weapon.GetComponent<ProjectileSpawner>()) {
                expectPooled(gun->projectilePrefab, module->name());
                if (gun->burstFire) {
                    EXPECT_GE(weapon.transform().childCount(), 1) << module->name() << " needs a second barrel";
                }
                const auto& data = *gun->projectilePrefab->GetComponent<Projectile>()->projectileData;
                // A shot's effects are optional and checked only when set. A missile's hitParticle
                // below is required, its sparkParticle only for a serpent.
                if (data.hitExplosion) expectPooled(data.hitExplosion, gun->projectilePrefab->name());
                if (data.shieldParticle) expectPooled(data.shieldParticle, gun->projectilePrefab->name());
            } else if (auto* launcher = weapon.GetComponent<MissileSpawner>()) {
                expectPooled(launcher->missile, module->name());
                const auto& data = *launcher->missile->GetComponent<Missile>()->missileData;
                expectPooled(data.hitParticle, launcher->missile->name());
                if (data.isSerpent) expectPooled(data.sparkParticle, launcher->missile->name());
            } else if (!weapon.GetComponent<BeamSpawner>() && !weapon.GetComponent<RepairBeam>() &&
                       !weapon.GetComponent<TractorBeam>()) {
                // Beams fire nothing pooled; their own content test looks at them.
                ADD_FAILURE() << module->name() << " has no weapon as its first child";
            }
        }
    }
    // Enemy ammunition is taken straight from its twelve folders, three sides by four kinds, so a
    // template needs a pool entry even if no module above fires it.
    for (const std::string side : {"F1", "F2", "P"})
        for (const std::string kind : {"Projectile", "Burst", "DProjectile", "Missile"})
            for (GameObject* ammunition : engine::Resources::LoadAll("AmmunitionEnemy/" + side + " " + kind))
                expectPooled(ammunition, "AmmunitionEnemy/" + side + " " + kind);
}

}  // namespace
