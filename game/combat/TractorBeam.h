#pragma once
// The tractor beam module. Under an attack turret that follows the fighter it reaches for, it
// picks the nearest active enemy fighter that is not too close and lights a beam whose end
// travels to it. At the end the fighter vanishes and its fake takes its place: the basic beam pulls
// the fake into the muzzle, where it blows up; the advanced beam drags it toward the nearest enemy
// non-fighter for 0.5 s and throws it. The firing routine ends when the beam lights and starts
// anew whenever the beam goes dark.
#include <cstdint>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/localization/LocalizedString.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace fleet {

class ATBTarget;
class AttackTurret;
class ShipController;

class TractorBeam : public engine::Component {
    ENGINE_COMPONENT(TractorBeam, engine::Component)
public:
    // Added to the carrying ship's value whatever the module's values.
    static constexpr float kStrengthValue = 1200.0f;
    static constexpr float kLightAimThreshold = 0.97f;
    static constexpr float kHoldAimThreshold = 0.95f;
    // Fighters nearer than this (squared) are never caught.
    static constexpr float kMinTargetSqr = 300.0f;
    static constexpr float kPullSpeedFactor = 0.5f;
    static constexpr float kChargeSeconds = 0.5f;
    static constexpr float kDragSpeedFactor = 6.0f;
    static constexpr float kShrinkSeconds = 1.0f;
    static constexpr float kMinExplosionScale = 0.2f;
    static constexpr float kMaxExplosionScale = 0.8f;
    static constexpr float kSortDelaySeconds = 0.2f;

    ENGINE_FIELD(engine::LocalizedString, description);
    ENGINE_FIELD(bool, isAdvancedTractorBeam, false);
    ENGINE_FIELD(engine::Handle<engine::LineRenderer>, lineRenderer);
    // Child 0 the muzzle effect, child 1 the effect at the beam's end.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, allParticles);
    // Reach in world units.
    ENGINE_FIELD(std::int32_t, range, 0);
    ENGINE_FIELD(engine::Asset<engine::AudioClip>, audioClip);
    ENGINE_FIELD(float, minRechargeTime, 2.0f);
    ENGINE_FIELD(float, maxRechargeTime, 3.0f);
    ENGINE_FIELD(std::int32_t, energyPerShot, 0);
    // Speed of the beam's end in world units per second.
    ENGINE_FIELD(float, speed, 0.0f);
    // The explosion of a catch pulled into the muzzle, taken from the pool by its name.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, bigExplosion);

    // The fighter being caught; the turret follows it.
    engine::Handle<engine::GameObject> closestTarget;
    engine::Handle<engine::GameObject> startParticle, endParticle;
    engine::Handle<ShipController> shipController;
    std::int32_t rangeSqr = 0;
    engine::Handle<engine::AudioSource> audioSource;
    bool isLaserEnabled = false;
    engine::Handle<AttackTurret> attackTurret;
    // Squared distance to the fighter the last search chose (infinity when none).
    float distanceFromTarget = std::numeric_limits<float>::infinity();
    engine::WaitForSeconds wait3{3.0f};
    // Where an advanced beam throws its catch.
    engine::Handle<engine::GameObject> closestEnemyCarrier;
    bool isMovingBeamTowardTarget = false;
    bool isTargetGrabbed = false;
    engine::Handle<ShipController> fighterController;
    engine::Handle<engine::Transform> fakeFighterTransform;
    engine::Handle<engine::Rigidbody2D> grabbedObjestRB;
    engine::Handle<fleet::ATBTarget> ATBTarget;
    engine::Vector2 direction;

    // The nearest active enemy fighter at least the minimum distance away, or nothing.
    engine::GameObject* FindClosestTarget();
    // Where an advanced beam throws: the clicked enemy, else the nearest enemy non-fighter.
    engine::GameObject* FindClosestEnemyCarrier();

    void SortLayer();
    ENGINE_METHOD(SortLayer);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    bool CanFire() const;
    bool TargetUsable() const;
    engine::Routine FireBeam();
    void EnableLaser();
    void UpdateLaser(float dt);
    void ReachFor(float dt);
    void Catch();
    // True once the catch has reached the muzzle and blown up.
    bool PullObject(float dt);
    void BlowUpCatch();
    engine::Routine ChargeAndThrow();
    engine::Routine BeamShrink();
    void DisableLaser();

    // The running or last throw of an advanced beam; empty until its first catch.
    RoutineHandle throwRoutine;
};

}  // namespace fleet
