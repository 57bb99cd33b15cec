#pragma once
// Weapons on ships built by code: the two pools (empty, growing on demand), a kept object with a
// catalogue the test fills, shot and missile templates from data made in the test, and modules
// mounted through a slot the way ship templates hold them (ship → slot group → slot → turret →
// weapon).
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/combat/AttackTurret.h"
#include "game/combat/DefenceTurret.h"
#include "game/combat/Missile.h"
#include "game/combat/MissileSpawner.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ObjectPool2.h"
#include "game/combat/Projectile.h"
#include "game/combat/ProjectileSpawner.h"
#include "game/combat/TurretSpawner.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/GameSetup.h"
#include "game/state/Saves.h"
#include "tests/combat/CombatFixture.h"

namespace fleet::testing {

class WeaponTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        engine::Random::InitState(7);
        effects = MakePool<ObjectPool>("Object Pool");
        shots = MakePool<ObjectPool2>("Object Pool 2");
        engine::GameObject* kept = engine::GameObject::Create("Kept");
        kept->SetActive(false);
        catalogue = kept->AddComponent<DoNotDestroy>();
        DoNotDestroy::instance = catalogue;
    }

    template <class Pool>
    static Pool* MakePool(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        return object->AddComponent<Pool>();
    }

    static void AddTo(std::vector<ObjectPoolItem>& items, engine::GameObject* original) {
        ObjectPoolItem item;
        item.objectToPool = original;
        item.shouldExpand = true;
        items.push_back(item);
    }

    static std::shared_ptr<ProjectileData> ShotData(int hull, int shield, int energy = 0) {
        auto data = std::make_shared<ProjectileData>();
        data->speed = 40;
        data->disableThisAfter = 1.5f;
        data->hullDamage = hull;
        data->shieldDamage = shield;
        data->energyDamage = energy;
        return data;
    }

    engine::GameObject* Effect(const std::string& name) {
        engine::GameObject* effect = engine::GameObject::Create(name);
        effect->SetActive(false);
        effect->AddComponent<engine::ParticleSystem>();
        AddTo(effects->itemsToPool, effect);
        return effect;
    }

    // A shot template of a side, in the shot pool; its data gets a hit and a shield effect.
    engine::GameObject* ShotTemplate(const std::string& name, std::shared_ptr<ProjectileData> data,
                                     const std::string& side = "Player", bool chaff = false) {
        if (!data->hitExplosion) data->hitExplosion = Effect(name + " Hit");
        if (!data->shieldParticle) data->shieldParticle = Effect(name + " Shield Hit");
        engine::GameObject* shot = engine::GameObject::Create(name);
        shot->SetActive(false);
        shot->SetLayer(kShotLayer);
        shot->AddComponent<engine::Rigidbody2D>()->continuous = true;
        auto* box = shot->AddComponent<engine::BoxCollider2D>();
        box->isTrigger = true;
        box->size = {0.5f, 0.2f};
        shot->AddComponent<engine::SpriteRenderer>();
        auto* projectile = shot->AddComponent<Projectile>();
        projectile->projectileData = engine::Asset<ProjectileData>("ProjectileData/" + name, std::move(data));
        projectile->isChaff = chaff;
        projectile->isPlayer = side == "Player";
        projectile->isFaction1 = side == "Faction1";
        projectile->isFaction2 = side == "Faction2";
        projectile->isPirate = side == "Pirate";
        AddTo(shots->itemsToPool, shot);
        return shot;
    }

    static std::shared_ptr<MissileData> MissileValues(float speed, float lifetime, bool serpent = false) {
        auto data = std::make_shared<MissileData>();
        data->speed = speed;
        data->disableThisAfter = lifetime;
        data->isSerpent = serpent;
        data->hullMissile = 4.0f;
        data->hullDamage = 25;
        data->rotateSpeed = 2.0f;
        return data;
    }

    // A missile template tagged for its side, in the effect pool; its data gets a hit effect.
    engine::GameObject* MissileTemplate(const std::string& name, std::shared_ptr<MissileData> data,
                                        const std::string& tag = "PlayerMissile") {
        if (!data->hitParticle) data->hitParticle = Effect(name + " Hit");
        if (data->isSerpent && !data->sparkParticle) data->sparkParticle = Effect(name + " Bite");
        engine::GameObject* missile = engine::GameObject::Create(name);
        missile->SetActive(false);
        missile->SetTag(tag);
        missile->AddComponent<engine::Rigidbody2D>()->continuous = true;
        auto* circle = missile->AddComponent<engine::CircleCollider2D>();
        circle->isTrigger = true;
        circle->radius = 0.3f;
        missile->AddComponent<engine::SpriteRenderer>();
        engine::GameObject::Create("Aim Point", &missile->transform());
        auto* script = missile->AddComponent<Missile>();
        script->missileData = engine::Asset<MissileData>("MissileData/" + name, std::move(data));
        script->missileHull = script->missileData->hullMissile;
        AddTo(effects->itemsToPool, missile);
        return missile;
    }

    // A module template: the turret with its weapon as first child (a burst gun has its second
    // barrel 1 unit to the side).
    static engine::GameObject* GunModule(engine::GameObject* shot, bool attack = true, bool burst = false) {
        engine::GameObject* module = engine::GameObject::Create(attack ? "Gun Module" : "Defence Module");
        module->SetActive(false);
        if (attack) module->AddComponent<AttackTurret>()->rotateSpeed = 10.0f;
        else module->AddComponent<DefenceTurret>()->rotateSpeed = 5.0f;
        engine::GameObject* gun = engine::GameObject::Create("Gun", &module->transform());
        auto* spawner = gun->AddComponent<ProjectileSpawner>();
        spawner->projectilePrefab = shot;
        spawner->burstFire = burst;
        if (burst) engine::GameObject::Create("Second Barrel", &gun->transform())->transform().SetLocalPosition({0, 1, 0});
        return module;
    }

    static engine::GameObject* LauncherModule(engine::GameObject* missile) {
        engine::GameObject* module = engine::GameObject::Create("Launcher Module");
        module->SetActive(false);
        module->AddComponent<AttackTurret>();
        engine::GameObject::Create("Launcher", &module->transform())->AddComponent<MissileSpawner>()->missile = missile;
        return module;
    }

    // Mounts the module in a new slot of the ship through the slot's own mounting: set on the slot
    // of an AI ship, named by the save key of a player carrier's slot.
    engine::GameObject* Mount(ShipController* ship, engine::GameObject* module, bool attackSlot = true,
                              engine::Vector3 slotAt = {}) {
        engine::Transform* group = ship->transform().Find("Slots");
        if (!group) group = &engine::GameObject::Create("Slots", &ship->transform())->transform();
        engine::GameObject* slot = engine::GameObject::Create("Slot", group);
        slot->SetActive(false);
        slot->transform().SetLocalPosition(slotAt);
        auto* spawner = slot->AddComponent<TurretSpawner>();
        spawner->isAttackTurret = attackSlot;
        if (ship->isPlayerCarrier) {
            (attackSlot ? catalogue->weaponPrefabs1To3 : catalogue->utilityPrefabs).emplace_back(module);
            Saves::allSaves.strings["SlotShip" + std::to_string(ship->shipNumber) + "Slot" +
                                    std::to_string(slot->transform().GetSiblingIndex() + 1)] = module->name();
        } else {
            spawner->spawnThisTurret = module;
        }
        slot->SetActive(true);
        return slot->transform().childCount() > 0 ? &slot->transform().GetChild(0)->gameObject() : nullptr;
    }

    static engine::GameObject* Weapon(engine::GameObject* turret) { return &turret->transform().GetChild(0)->gameObject(); }

    // Copies of the template the shot pool has made: every shot fired while none was free.
    int ShotsMade(const engine::GameObject* shot) const {
        int made = 0;
        for (const auto& copy : shots->pooledObjects) made += copy && copy->name() == shot->name() + "(Clone)" ? 1 : 0;
        return made;
    }

    // Shots of the template now in flight.
    int ShotsInFlight(const engine::GameObject* shot) const {
        int live = 0;
        for (const auto& copy : shots->pooledObjects)
            live += copy && copy->activeInHierarchy() && copy->name() == shot->name() + "(Clone)" ? 1 : 0;
        return live;
    }

    // Keeps the ship where it is with the target the test gives it: no search, no flight.
    static ShipController* Hold(ShipController* ship) {
        ship->StopAllRoutines();
        ship->disableRotationNMovement = true;
        ship->mode = ShipMode::Idle;
        return ship;
    }

    // A player carrier that stays where it is but chooses its own targets.
    ShipController* StillPlayerCarrier(int shipNumber) {
        ShipDesign design;
        design.name = "Carrier";
        design.kind = Kind::PlayerCarrier;
        design.tag = "Player";
        design.shipNumber = shipNumber;
        design.energy = 100;
        ShipController* carrier = MakeShip(design);
        carrier->disableRotationNMovement = true;
        return carrier;
    }

    ShipController* Target(const std::string& tag, engine::Vector3 at, Kind kind = Kind::EnemyCarrier) {
        ShipDesign design;
        design.name = "Target";
        design.tag = tag;
        design.kind = kind;
        ShipController* ship = Hold(MakeShip(design));
        ship->transform().SetPosition(at);
        return ship;
    }

    ObjectPool* effects = nullptr;
    ObjectPool2* shots = nullptr;
    DoNotDestroy* catalogue = nullptr;
};

}  // namespace fleet::testing
