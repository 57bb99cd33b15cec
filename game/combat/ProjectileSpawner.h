#pragma once
// The gun module, the weapon under an attack turret (it fires at ships) or a defence turret (it
// fires at missiles). Each cycle it recharges, takes its target, waits until it points at it and
// fires a single shot, a burst alternating two barrels, or a defence volley, paying the volley's
// energy once. AI carriers and stations draw their shot from their side's ammunition folder.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/AttackTurret.h"
#include "game/combat/DefenceTurret.h"
#include "game/combat/Projectile.h"
#include "game/combat/ProjectileData.h"
#include "game/combat/ShipController.h"

namespace fleet {

class ProjectileSpawner : public engine::Component {
    ENGINE_COMPONENT(ProjectileSpawner, engine::Component)
public:
    static constexpr float kAimThreshold = 0.97f;
    static constexpr float kLaunchLeadSeconds = 0.1f;
    static constexpr float kLaunchParticleScale = 0.4f;

    // Guns woken on the player's carriers.
    static inline std::int32_t playerLaserCount = 0;

    ENGINE_FIELD(bool, isAttackTurret, false);
    // What the gun aims at: the target itself, or the target missile's aim point.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, closestEnemy);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, projectilePrefab);
    ENGINE_FIELD(engine::Handle<Projectile>, projectileScript);
    ENGINE_FIELD(float, delayBetweenFires, 0.0f);
    ENGINE_FIELD(engine::Handle<ShipController>, shipController);
    ENGINE_FIELD(engine::Handle<DefenceTurret>, defenceTurret);
    ENGINE_FIELD(float, range, 0.0f);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, audioSource);
    ENGINE_FIELD(engine::Handle<engine::ParticleSystem>, launchParticle);
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, projectilesEnemy);
    // Fires bursts alternating between the gun's own barrel and its first child.
    ENGINE_FIELD(bool, burstFire, false);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, secondFirePoint);
    ENGINE_FIELD(engine::Asset<ProjectileData>, projectileData);
    ENGINE_FIELD(float, minVolume, 0.4f);
    ENGINE_FIELD(float, maxVolume, 0.6f);
    ENGINE_FIELD(engine::Handle<AttackTurret>, attackTurret);
    // A new shot is turned about z by up to this many degrees either way.
    ENGINE_FIELD(float, randomRotationSpawn, 0.0f);
    ENGINE_FIELD(float, volume, 0.0f);
    ENGINE_FIELD(float, pitch, 1.0f);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, closestTarget);

    // What the gun adds to its ship's value, from its shot's data and range.
    static float StrengthValue(const ProjectileData& data, float range, bool isAttack);

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    static constexpr float kMinPitch = 0.8f;
    static constexpr float kMaxPitch = 1.2f;
    static constexpr float kMinVolleyGap = 0.2f;
    static constexpr float kMaxVolleyGap = 0.4f;
    static constexpr float kMinBurstGap = 0.1f;
    static constexpr float kMaxBurstGap = 0.2f;

    bool TakeRole();
    void DrawEnemyAmmunition();
    void LinkTurret();
    engine::GameObject* TargetSource() const;
    bool TargetLost() const;
    bool CanFire() const;
    void Pay();
    engine::Routine FireProjectile();
    engine::Routine FireOneProjectile(int decideBarrel);
    void PlayLaunchEffect();
    void InstantiateProjectile(const engine::Transform& spawnPoint);
};

}  // namespace fleet
