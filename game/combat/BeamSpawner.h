#pragma once
// The beam module. Under an attack turret it lights a beam at a ship and deals its damage once, as
// it lights; under a defence turret it drains the missile it aims at every 0.1 s while lit. A
// beam stays lit for 1 to 2 s of game time, drawn as a line from the muzzle to whatever its ray
// hits, and goes dark as soon as the ray misses or the turret no longer points at the target.
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/localization/LocalizedString.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace fleet {

class AttackTurret;
class DefenceTurret;
class Missile;
class ShipController;
class ShipStats;

class BeamSpawner : public engine::Component {
    ENGINE_COMPONENT(BeamSpawner, engine::Component)
public:
    static constexpr float kLightAimThreshold = 0.98f;
    static constexpr float kDefenceLightAimThreshold = 0.95f;
    static constexpr float kStayLitAimThreshold = 0.95f;
    static constexpr float kMinLitSeconds = 1.0f;
    static constexpr float kMaxLitSeconds = 2.0f;
    static constexpr float kDefenceTickSeconds = 0.1f;
    static constexpr float kSortDelaySeconds = 0.2f;
    static constexpr float kPlayerPitch = 3.0f;
    static constexpr float kOtherPitch = 2.0f;

    // Beam-type modules woken on the player's carriers (repair and tractor beams count too); the
    // research page turns them into points and sets the count back to 0.
    static inline std::int32_t playerBeamCount = 0;

    ENGINE_FIELD(engine::LocalizedString, description);
    ENGINE_FIELD(engine::Handle<engine::LineRenderer>, lineRenderer);
    // One look per side; each set holds the muzzle effect (child 0) and the hit-point effect
    // (child 1), whose child 0 is the shield-hit effect.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, playerParticles);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, enemy1Particles);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, enemy2Particles);
    // Hull damage of an attack beam (truncated when applied); missile damage of one defence tick.
    ENGINE_FIELD(float, hullDamage, 0.0f);
    ENGINE_FIELD(std::int32_t, shieldDamage, 0);
    // Firing range in world units.
    ENGINE_FIELD(std::int32_t, range, 0);
    ENGINE_FIELD(engine::Asset<engine::AudioClip>, audioClip);
    ENGINE_FIELD(float, minRechargeTime, 2.0f);
    ENGINE_FIELD(float, maxRechargeTime, 3.0f);
    ENGINE_FIELD(engine::Asset<engine::Material>, materialPlayer);
    ENGINE_FIELD(engine::Asset<engine::Material>, materialEnemy1);
    ENGINE_FIELD(engine::Asset<engine::Material>, materialEnemy2);
    ENGINE_FIELD(std::int32_t, energyPerShot, 0);

    bool isPlayerShip = false;
    // A ship for an attack beam, a missile for a defence beam.
    engine::Handle<engine::GameObject> closestTarget;
    engine::Handle<engine::GameObject> allParticles, startParticle, endParticle, shieldParticle;
    engine::Handle<engine::ParticleSystem> shieldParticleRend;
    engine::Handle<ShipController> shipController;
    engine::Handle<Missile> targetMissileScript;
    engine::Handle<ShipStats> enemyShipStats;
    engine::Handle<engine::AudioSource> audioSource;
    bool isAttackTurret = false;
    engine::Handle<DefenceTurret> defenceTurret;
    std::string thisShipTag;
    bool isLaserEnabled = false;
    // 0 until the first lighting, then 1 for the module's life.
    std::int32_t temp = 0;
    engine::Handle<ShipController> enemyShipController;
    // Linked on player carriers only.
    engine::Handle<AttackTurret> attackTurret;
    float waitBeforDisabling = 0.0f;
    engine::WaitForSeconds wait3{3.0f};
    engine::RaycastHit2D hit;
    std::int32_t targetShipLayer = 0;
    engine::Handle<engine::Collider2D> hitCollider, tempHitCollider;
    engine::Vector3 direction;
    engine::Handle<engine::SpriteRenderer> tempSR;
    float timeDefBeam = 0.0f;
    float everyTenCentisecond = kDefenceTickSeconds;
    float beamDisabledBeforeTime = 0.0f;

    // What the module adds to its ship's value.
    static float StrengthValue(float hullDamage, std::int32_t shieldDamage, std::int32_t range,
                               std::int32_t energyPerShot, float minRechargeTime, float maxRechargeTime);

    // The line draws just above its ship for an attack beam, just below for a defence beam.
    void SortLayer();
    ENGINE_METHOD(SortLayer);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ChooseLook();
    void TakeRole();
    void ReadMask();
    engine::GameObject* TargetSource() const;
    bool ToggleOn() const;
    bool TargetUsable() const;
    bool CanFire() const;
    bool KeptColliderUsable() const;
    void CastRay();
    engine::Routine FireBeam();
    void EnableLaser();
    bool DamageHitShip();
    void UpdateLaser();
    void DefenceTick();
    void UpdateLineRenderer();
    void ShowShieldHit();
    void DisableLaser();
    engine::Routine BeamExpand(float duration);
    bool LineShown() const;

    RoutineHandle widthRoutine;
};

}  // namespace fleet
