#pragma once
// One pooled missile. It flies forward and, unless homing is off, turns toward the aim point of
// its target: the launching ship's clicked enemy within range, else the nearest ship of the
// launching side's target list within range, chosen again every second. It explodes on the hull
// of a ship that is neither of the launching side nor allied to it, passing through shields; a
// serpent wobbles and bites a few times first. Defence weapons shoot it down; at the end of its
// life it fades out and returns to the pool.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/AttackTurret.h"
#include "game/combat/MissileData.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"
#include "game/combat/WeaponRules.h"

namespace fleet {

class Missile : public engine::Component {
    ENGINE_COMPONENT(Missile, engine::Component)
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kFirstRetargetSeconds = 0.1f;
    static constexpr float kRetargetSeconds = 1.0f;
    static constexpr float kRedrawSeconds = 0.5f;
    static constexpr float kSerpentSpeedSpread = 2.0f;
    static constexpr float kSerpentTurnSpread = 0.2f;
    // A serpent bites only while it has more hit points than this.
    static constexpr float kBiteHullFloor = 3.0f;

    ENGINE_FIELD(engine::Asset<MissileData>, missileData);
    ENGINE_FIELD(float, range, 0.0f);
    // Hit points left; set from the data at each launch.
    ENGINE_FIELD(float, missileHull, 0.0f);
    ENGINE_FIELD(bool, disableHoming, false);
    ENGINE_FIELD(engine::Handle<ShipStats>, enemyShipStats);
    ENGINE_FIELD(engine::Handle<engine::ParticleSystem>, trailParticle);
    ENGINE_FIELD(engine::Handle<engine::ParticleSystem>, trailPSR);
    ENGINE_FIELD(engine::Color, projectileFullAlpha);
    ENGINE_FIELD(engine::Color, particleFullAlpha);
    ENGINE_FIELD(engine::Color, projectileZeroAlpha);
    ENGINE_FIELD(engine::Color, particleZeroAlpha);
    ENGINE_FIELD(bool, isIntercepted, false);
    ENGINE_FIELD(engine::Handle<ShipController>, enemyShipController);
    // The launching ship and its turret, set by the launcher before activation.
    ENGINE_FIELD(engine::Handle<ShipController>, shipController);
    ENGINE_FIELD(engine::Handle<AttackTurret>, attackTurret);
    ENGINE_FIELD(engine::Handle<engine::Rigidbody2D>, rb);
    ENGINE_FIELD(bool, isSerpent, false);
    ENGINE_FIELD(float, rotateSpeed, 0.0f);
    ENGINE_FIELD(float, speed, 0.0f);
    // The ship the missile homes on.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, closestTarget);
    ENGINE_FIELD(float, radToDeg, 57.29578f);
    ENGINE_FIELD(float, frequency, 2.0f);
    ENGINE_FIELD(float, amplitude, 1.0f);
    // The bite phase is over: the next contact explodes.
    ENGINE_FIELD(bool, shouldExplode, false);
    ENGINE_FIELD(engine::Handle<engine::SpriteRenderer>, spriteRenderer);
    ENGINE_FIELD(float, minSpeed, 0.0f);
    ENGINE_FIELD(float, maxSpeed, 0.0f);
    ENGINE_FIELD(float, minRotateSpeed, 0.0f);
    ENGINE_FIELD(float, maxRotateSpeed, 0.0f);
    // The last seconds of a serpent's life, in which it no longer bites.
    ENGINE_FIELD(float, timeBeforeSerpentSetToExplode, 3.0f);
    ENGINE_FIELD(float, rangeSqr, 0.0f);
    // The launching side's allies, read live from the faction lists.
    weapons::LiveAllies alliesStrings;

    // Speed × lifetime (less the explode-only seconds of a serpent); stored in `range`.
    float CalculateRange();
    // Shot down: once per flight, with the hit effect.
    void Intercepted();
    void DisableThis();
    ENGINE_METHOD(DisableThis);
    void DontSparkAnymore();
    ENGINE_METHOD(DontSparkAnymore);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void TakeAllies();
    void Retarget();
    // The nearest ship of the list within range (the first of equals), or nothing.
    engine::GameObject* FindClosestEnemy(const std::vector<engine::Handle<ShipController>>& ships) const;
    void SetLook(engine::Color sprite, engine::Color trail);
    std::string LauncherTag() const;
    void Spark(engine::Vector3 position, engine::Quaternion rotation);
    void Explode(engine::Vector3 position);
    engine::Routine TrackClosestTarget();
    engine::Routine RandomizeValues();
    engine::Routine FadeOut();
};

}  // namespace fleet
