#pragma once
// One pooled gun shot. It flies straight along its right axis (chaff slows to a stop over its
// life), fades out at the end of its life and returns to the pool. An anti-ship shot (shield or
// energy damage) hits the shields, hulls and energy of ships of sides that are neither its own
// nor allied to it; an anti-missile shot takes hit points from such sides' missiles.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Missile.h"
#include "game/combat/ProjectileData.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"
#include "game/combat/WeaponRules.h"

namespace fleet {

class Projectile : public engine::Component {
    ENGINE_COMPONENT(Projectile, engine::Component)
public:
    static constexpr float kChaffRangeDivisor = 1.8f;
    static constexpr float kSpriteFadeSeconds = 0.5f;
    static constexpr float kParticleFadeSeconds = 1.0f;

    ENGINE_FIELD(engine::Asset<ProjectileData>, projectileData);
    // Played by the gun that fires the shot.
    ENGINE_FIELD(engine::Asset<engine::AudioClip>, laserShootClip);
    // The launch effect the gun copies onto itself; may be empty.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, startParticle);
    ENGINE_FIELD(float, range, 0.0f);
    // The shot's side, named as the attacker of its damage.
    ENGINE_FIELD(std::string, thisShipTag);
    // Anti-ship shot; otherwise anti-missile.
    ENGINE_FIELD(bool, isAttackTurret, false);
    ENGINE_FIELD(engine::Handle<ShipController>, enemyShipController);
    ENGINE_FIELD(engine::Handle<ShipStats>, enemyShipStats);
    ENGINE_FIELD(engine::Handle<Missile>, enemyMissile);
    ENGINE_FIELD(engine::Handle<engine::SpriteRenderer>, spriteRenderer);
    // The look of a shot without a sprite: its own particle system, else its children's.
    ENGINE_FIELD(std::vector<engine::Handle<engine::ParticleSystem>>, particles);
    ENGINE_FIELD(engine::Color, projectileFullAlpha);
    ENGINE_FIELD(engine::Color, projectileZeroAlpha);
    // The first particle system, whose start colour fades.
    ENGINE_FIELD(engine::Handle<engine::ParticleSystem>, main);
    // The renderers of `particles` (each system draws itself).
    ENGINE_FIELD(std::vector<engine::Handle<engine::ParticleSystem>>, PSRs);
    ENGINE_FIELD(engine::Handle<engine::Rigidbody2D>, rb);
    // Slows down to zero over its lifetime.
    ENGINE_FIELD(bool, isChaff, false);
    ENGINE_FIELD(bool, isPlayer, false);
    ENGINE_FIELD(bool, isFaction1, false);
    ENGINE_FIELD(bool, isFaction2, false);
    ENGINE_FIELD(bool, isPirate, false);
    ENGINE_FIELD(float, chaffSpeed, 0.0f);
    // The sides allied to the shot's side, read live from the faction lists.
    weapons::LiveAllies alliesStrings;

    // Lifetime × speed, divided for chaff; stored in `range`. Callable on the template.
    float CalculateRange();
    // The end of life: fades out, then returns to the pool.
    void DisableThis();
    ENGINE_METHOD(DisableThis);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void TakeLook();
    void TakeSide();
    void SetLook(engine::Color color);
    bool Spares(const std::string& side) const;
    void HitShip(engine::Collider2D& other);
    void HitMissile(engine::Collider2D& other);
    void DamageShield(engine::Vector3 position);
    void DamageArmor(engine::Vector3 position, engine::Quaternion rotation);
    void DamagePower(engine::Vector3 position);
    engine::GameObject* TakeEffect(const engine::Handle<engine::GameObject>& effect, engine::Vector3 position);
    engine::Routine SlowDown();
    engine::Routine FadeOut();
};

}  // namespace fleet
