/*
 * Checks the shipped beam modules and fighters as loaded from the resources, without running a
 * battle. The first test walks the weapon and utility folders, sorts each module by the beam
 * component on its first child, and checks the parts that component refers to. The second follows
 * each listed fighter to its fake and on to the fake's explosion. Both compare explosion names
 * with PooledNames, which reads the sector's pool file, and every expectation carries the module
 * or fighter name so that a failure points to the asset.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/content/AssetPaths.h"
#include "engine/content/Resources.h"
#include "game/combat/ATBTarget.h"
#include "game/combat/AttackTurret.h"
#include "game/combat/BeamSpawner.h"
#include "game/combat/DefenceTurret.h"
#include "game/combat/RepairBeam.h"
#include "game/combat/ShipController.h"
#include "game/combat/TractorBeam.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;
using engine::GameObject;

namespace {

// Names of the loaded templates, not their resource paths, because the tests hold loaded objects
// and compare by name. A missing pool file gives an empty set, so each later contains check fails.
// A template that does not load is left out and fails in the same way.
std::set<std::string> PooledNames() {
    std::set<std::string> names;
    auto path = engine::AssetPaths::Find("sector/Pools.json");
    if (!path) return names;
    std::ifstream in(*path);
    const engine::Json pools = engine::Json::parse(in);
    // Reads the first component of each pool object, so the pool list has to stay in that place in
    // the file.
    for (const auto& pool : pools["objects"])
        for (const auto& item : pool["components"][0]["fields"]["itemsToPool"])
            if (GameObject* original = engine::Resources::Load(item["objectToPool"]["template"].get<std::string>()))
                names.insert(original->name());
    return names;
}

// A particle set: muzzle effect, hit effect, and (for attack beams) the shield-hit effect inside the hit effect.
void ExpectParticleSet(const engine::Handle<GameObject>& set, bool shieldHit, const std::string& who) {
    // A failed ASSERT leaves just this helper; the calling test carries on with its next check.
    ASSERT_TRUE(set) << who;
    EXPECT_FALSE(set->activeSelf()) << who;
    ASSERT_GE(set->transform().childCount(), 2) << who;
    const GameObject& hit = set->transform().GetChild(1)->gameObject();
    if (shieldHit) {
        ASSERT_GE(hit.transform().childCount(), 1) << who;
        EXPECT_TRUE(hit.transform().GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>()) << who;
    }
}

class BeamContent : public fleet::testing::EngineTest {};

TEST_F(BeamContent, EveryBeamModuleHasItsLineParticleSetsAndTurret) {
    const std::set<std::string> pooled = PooledNames();
    // Collects what was really found, for the comparison after the loop.
    std::set<std::string> kinds;
    for (const std::string folder : {"WeaponMain/1", "WeaponMain/2", "WeaponMain/3", "WeaponMain/4", "UtilityMain"})
        for (GameObject* module : engine::Resources::LoadAll(folder)) {
            // A module with no child has no weapon object to look at and is passed over.
            if (module->transform().childCount() == 0) continue;
            const GameObject& weapon = module->transform().GetChild(0)->gameObject();
            const std::string who = folder + "/" + module->name();
            // The beam component sits on the child, the turret on the module itself. A weapon with
            // none of the three beam components runs through all branches unchecked, as the
            // folders also hold other weapons.
            if (auto* beam = weapon.GetComponent<BeamSpawner>()) {
                // The turret type decides the kind, and with it whether the hit effect must
                // contain a shield-hit effect.
                const bool attack = module->GetComponent<AttackTurret>() != nullptr;
                EXPECT_TRUE(attack || module->GetComponent<DefenceTurret>()) << who;
                // The line must exist but start switched off.
                EXPECT_TRUE(beam->lineRenderer && !beam->lineRenderer->enabled()) << who;
                for (const auto* set : {&beam->playerParticles, &beam->enemy1Particles, &beam->enemy2Particles})
                    ExpectParticleSet(*set, attack, who);
                EXPECT_TRUE(beam->materialPlayer && beam->materialEnemy1 && beam->materialEnemy2) << who;
                EXPECT_GT(beam->range, 0) << who;
                kinds.insert(attack ? "attack beam" : "defence beam");
            } else if (auto* repair = weapon.GetComponent<RepairBeam>()) {
                EXPECT_TRUE(module->GetComponent<AttackTurret>()) << who;
                EXPECT_TRUE(repair->lineRenderer) << who;
                ExpectParticleSet(repair->allParticles, false, who);
                // The flag picks the text to look for, so a module whose name says hull but whose
                // flag says shield fails.
                EXPECT_NE(module->name().find(repair->isShieldRepairBeam ? "Shield Repair Beam" : "Hull Repair Beam"),
                          std::string::npos)
                    << who;
                kinds.insert(repair->isShieldRepairBeam ? "shield repair beam" : "hull repair beam");
            } else if (auto* tractor = weapon.GetComponent<TractorBeam>()) {
                EXPECT_TRUE(module->GetComponent<AttackTurret>()) << who;
                EXPECT_NE(module->name().find("Tractor Beam"), std::string::npos) << who;
                ExpectParticleSet(tractor->allParticles, false, who);
                // Must stop the test here, since the next check reads the explosion's name through
                // this handle.
                ASSERT_TRUE(tractor->bigExplosion) << who;
                EXPECT_TRUE(pooled.contains(tractor->bigExplosion->name())) << who;
                EXPECT_GT(tractor->speed, 0.0f) << who;
                kinds.insert(tractor->isAdvancedTractorBeam ? "advanced tractor beam" : "tractor beam");
            }
        }
    // Guards against a loop that skipped everything: if a kind has no module left, or a folder
    // loads nothing that supplies it, the sets differ.
    EXPECT_EQ(kinds, (std::set<std::string>{"advanced tractor beam", "attack beam", "defence beam", "hull repair beam",
                                            "shield repair beam", "tractor beam"}));
    // The new game's fit.
    for (const char* name : {"WeaponMain/1/BeamLaser1", "UtilityMain/DBeamLaser1"}) EXPECT_TRUE(engine::Resources::Load(name)) << name;
}

TEST_F(BeamContent, EveryFighterNamesAFakeWhoseExplosionIsPooled) {
    const std::set<std::string> pooled = PooledNames();
    for (const char* fighter :
         {"Ships/Faction1/F1 Fighter1", "Ships/Faction2/F2 Fighter1", "Ships/Pirate/P Fighter1", "Ships/Player/Player Fighter1"}) {
        GameObject* original = engine::Resources::Load(fighter);
        ASSERT_TRUE(original) << fighter;
        const auto& fake = original->GetComponent<ShipController>()->fakeFighterPrefab;
        ASSERT_TRUE(fake) << fighter;
        // The fake must be stored inactive, so that a copy can be given its thrower before it is
        // switched on.
        EXPECT_FALSE(fake->activeSelf()) << fighter;
        auto* thrown = fake->GetComponent<ATBTarget>();
        ASSERT_TRUE(thrown) << fighter;
        EXPECT_TRUE(fake->GetComponent<engine::Rigidbody2D>()) << fighter;
        auto* collider = fake->GetComponent<engine::Collider2D>();
        // A trigger reports contact without pushing the ships it touches.
        EXPECT_TRUE(collider && collider->isTrigger) << fighter;
        ASSERT_TRUE(thrown->explosion) << fighter;
        // The explosion has to be among the pooled originals, matched by name.
        EXPECT_TRUE(pooled.contains(thrown->explosion->name())) << fighter;
        EXPECT_TRUE(thrown->fireNSmoke) << fighter;
        // Zero damage would make a hit harmless, and the timer needs a positive time to count
        // down.
        EXPECT_GT(thrown->hullDamage, 0) << fighter;
        EXPECT_GT(thrown->disableThisAfter, 0.0f) << fighter;
    }
}

}  // namespace
