/*
 * Builds beam turrets, fighters and decoys in code, so the beam tests can choose each firing value
 * themselves. A module function first calls Turret for an inactive module with its weapon child,
 * then gives the weapon its beam component, line and particle sets, and fills in damage, range,
 * cost and recharge. Modules come back inactive, so a test can still change them before they wake;
 * Fighter is different and returns a ship that is already active and held. The explosion template
 * is the one thing kept between calls: it is made on first use and shared from then on.
 */
#pragma once
// Beam modules built by code the way their templates are laid out: the turret (with its sound
// source) holding the weapon, which carries its line and its particle sets (muzzle effect, hit
// effect with the shield-hit effect inside).
#include "engine/audio/AudioSource.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/ATBTarget.h"
#include "game/combat/BeamSpawner.h"
#include "game/combat/RepairBeam.h"
#include "game/combat/TractorBeam.h"
#include "tests/combat/WeaponFixture.h"

namespace fleet::testing {

class BeamTestBase : public WeaponTest {
protected:
    static engine::GameObject* ParticleSet(const std::string& name, engine::GameObject* weapon) {
        engine::GameObject* set = engine::GameObject::Create(name, &weapon->transform());
        // Switched off before any particle system is added, so nothing in the set is active in the
        // hierarchy while it is being built.
        set->SetActive(false);
        engine::GameObject::Create("Muzzle", &set->transform())->AddComponent<engine::ParticleSystem>();
        engine::GameObject* end = engine::GameObject::Create("End", &set->transform());
        end->AddComponent<engine::ParticleSystem>();
        engine::GameObject::Create("Shield Hit", &end->transform())->AddComponent<engine::ParticleSystem>();
        return set;
    }

    // A turret that does not turn by itself unless `turn` is set, with the weapon as child 0.
    static engine::GameObject* Turret(const std::string& name, bool attack, bool turn, engine::GameObject*& weapon) {
        engine::GameObject* module = engine::GameObject::Create(name);
        // Deactivated before the first component is added. Components added to it or to its
        // children then wait for the module's activation to wake, and by that time the caller has
        // filled in their fields.
        module->SetActive(false);
        module->AddComponent<engine::AudioSource>();
        // A speed of 0 keeps the turret at the angle a test gives it, so an aim error of 11
        // degrees stays 11 degrees for the whole run.
        if (attack) module->AddComponent<AttackTurret>()->rotateSpeed = turn ? 20.0f : 0.0f;
        else module->AddComponent<DefenceTurret>()->rotateSpeed = turn ? 20.0f : 0.0f;
        // Being created first is what makes the weapon child 0; a child made on the module before
        // it would take that place.
        weapon = engine::GameObject::Create("Beam", &module->transform());
        return module;
    }

    static engine::GameObject* BeamModule(float hull, int shield, int range, bool attack = true, bool turn = false) {
        engine::GameObject* weapon = nullptr;
        engine::GameObject* module = Turret(attack ? "Beam Module" : "Defence Beam Module", attack, turn, weapon);
        auto* beam = weapon->AddComponent<BeamSpawner>();
        beam->lineRenderer = weapon->AddComponent<engine::LineRenderer>();
        // Each side has a set of its own, so a test can tell from allParticles which one the beam
        // chose.
        beam->playerParticles = ParticleSet("Player Particles", weapon);
        beam->enemy1Particles = ParticleSet("Enemy1 Particles", weapon);
        beam->enemy2Particles = ParticleSet("Enemy2 Particles", weapon);
        beam->hullDamage = hull;
        beam->shieldDamage = shield;
        beam->range = range;
        beam->energyPerShot = 5;
        // With equal bounds the recharge time has no spread, and tests can count on a shot about
        // one second after the start.
        beam->minRechargeTime = beam->maxRechargeTime = 1.0f;
        return module;
    }

    // The turret turns by itself here, unlike the one of BeamModule, which holds still unless
    // asked.
    static engine::GameObject* RepairModule(bool shield, int repair, int range) {
        engine::GameObject* weapon = nullptr;
        engine::GameObject* module = Turret(shield ? "Shield Repair Beam" : "Hull Repair Beam", true, true, weapon);
        auto* beam = weapon->AddComponent<RepairBeam>();
        beam->lineRenderer = weapon->AddComponent<engine::LineRenderer>();
        beam->allParticles = ParticleSet("Particles", weapon);
        beam->isShieldRepairBeam = shield;
        beam->repair = repair;
        beam->range = range;
        beam->energyPerShot = 3;
        beam->minRechargeTime = beam->maxRechargeTime = 1.0f;
        return module;
    }

    // Not static like the other two module builders, because BigExplosion keeps its template in
    // the fixture object.
    engine::GameObject* TractorModule(bool advanced, float speed, int range) {
        engine::GameObject* weapon = nullptr;
        engine::GameObject* module = Turret(advanced ? "Advanced Tractor Beam" : "Tractor Beam", true, true, weapon);
        auto* beam = weapon->AddComponent<TractorBeam>();
        beam->lineRenderer = weapon->AddComponent<engine::LineRenderer>();
        beam->allParticles = ParticleSet("Particles", weapon);
        beam->isAdvancedTractorBeam = advanced;
        beam->speed = speed;
        beam->range = range;
        beam->energyPerShot = 4;
        beam->minRechargeTime = beam->maxRechargeTime = 1.0f;
        beam->bigExplosion = BigExplosion();
        return module;
    }

    engine::GameObject* BigExplosion() {
        // Made once and reused, so tractor modules of one test share a single template and
        // ActiveCopies can count its copies under one name.
        if (!bigExplosion) bigExplosion = Effect("Big Explosion");
        return bigExplosion;
    }

    // A fighter of the side with its fake (a trigger with a body and an ATBTarget), awake and held still.
    ShipController* Fighter(const std::string& tag, engine::Vector3 at) {
        ShipDesign design;
        design.name = tag + " Fighter";
        design.tag = tag;
        // Any tag other than "Player" gives an enemy fighter.
        design.kind = tag == "Player" ? Kind::PlayerFighter : Kind::EnemyFighter;
        engine::GameObject* root = MakeShipObject(design);
        // The fake and the position are set while the ship is still inactive, so both are in place
        // when it wakes.
        root->GetComponent<ShipController>()->fakeFighterPrefab = Fake(tag + " Fake");
        root->transform().SetPosition(at);
        root->SetActive(true);
        Frames(1);
        return Hold(root->GetComponent<ShipController>());
    }

    engine::GameObject* Fake(const std::string& name, int hullDamage = 12, float lifetime = 5.0f) {
        engine::GameObject* fake = engine::GameObject::Create(name);
        // Stays inactive because it serves as a prefab to make fakes from and takes no part in
        // play itself.
        fake->SetActive(false);
        fake->SetLayer(18);
        fake->AddComponent<engine::Rigidbody2D>();
        auto* circle = fake->AddComponent<engine::CircleCollider2D>();
        circle->isTrigger = true;
        circle->radius = 0.5f;
        auto* target = fake->AddComponent<ATBTarget>();
        target->explosion = Effect(name + " Explosion");
        target->hullDamage = hullDamage;
        target->disableThisAfter = lifetime;
        target->fireNSmoke = engine::GameObject::Create("Fire", &fake->transform());
        // The fire has its own switch turned off as well, so activating a fake does not by itself
        // show the fire.
        target->fireNSmoke->SetActive(false);
        return fake;
    }

    // Active copies the pool made of the template.
    int ActiveCopies(const engine::GameObject* original) const {
        int active = 0;
        // Entries whose object is gone are skipped, and a copy is recognised by the template's
        // name with "(Clone)" added. Two templates of the same name would therefore be counted
        // together.
        for (const auto& copy : effects->pooledObjects)
            active += copy && copy->activeSelf() && copy->name() == original->name() + "(Clone)" ? 1 : 0;
        return active;
    }

    engine::GameObject* bigExplosion = nullptr;
};

}  // namespace fleet::testing
