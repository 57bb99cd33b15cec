#pragma once
// The repair beam module. Under an attack turret that follows the ship it heals, it picks the
// nearest damaged friendly non-fighter, waits until it points at it and lights a beam for 1 to 2 s
// of game time that restores `repair` hull (or shield) points once, as it lights. It works only
// while its ship's defence toggle is on.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/localization/LocalizedString.h"
#include "engine/render/LineRenderer.h"

namespace fleet {

class AttackTurret;
class ShipController;
class ShipStats;

class RepairBeam : public engine::Component {
    ENGINE_COMPONENT(RepairBeam, engine::Component)
public:
    static constexpr float kAimThreshold = 0.95f;
    static constexpr float kMinLitSeconds = 1.0f;
    static constexpr float kMaxLitSeconds = 2.0f;
    static constexpr float kSortDelaySeconds = 0.2f;
    // Friends nearer than this (squared) are healed only when drawn at or above the carrying ship.
    static constexpr float kNearSqr = 300.0f;

    ENGINE_FIELD(engine::LocalizedString, description);
    ENGINE_FIELD(bool, isShieldRepairBeam, false);
    ENGINE_FIELD(engine::Handle<engine::LineRenderer>, lineRenderer);
    // Child 0 the muzzle effect, child 1 the effect at the healed ship.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, allParticles);
    ENGINE_FIELD(std::int32_t, repair, 5);
    // Reach in world units.
    ENGINE_FIELD(std::int32_t, range, 0);
    ENGINE_FIELD(engine::Asset<engine::AudioClip>, audioClip);
    ENGINE_FIELD(float, minRechargeTime, 2.0f);
    ENGINE_FIELD(float, maxRechargeTime, 3.0f);
    ENGINE_FIELD(std::int32_t, energyPerShot, 0);

    // The ship being healed; the turret follows it.
    engine::Handle<engine::GameObject> closestTarget;
    engine::Handle<engine::GameObject> startParticle, endParticle;
    engine::Handle<ShipController> shipController;
    engine::Handle<ShipStats> allyShipStats;
    engine::Handle<engine::AudioSource> audioSource;
    bool isLaserEnabled = false;
    // 0 until the first lighting, then 1.
    std::int32_t temp = 0;
    // Squared distance to the ship the last search chose (infinity when none).
    float distanceFromAllyShip = std::numeric_limits<float>::infinity();
    engine::Handle<AttackTurret> attackTurret;
    float waitBeforDisabling = 0.0f;
    engine::WaitForSeconds wait3{3.0f};
    // The candidates of the last search.
    std::vector<engine::Handle<ShipController>> SCs;

    // What the module adds to its ship's value.
    static float StrengthValue(bool isShieldRepairBeam, std::int32_t repair, std::int32_t range,
                               std::int32_t energyPerShot, float minRechargeTime, float maxRechargeTime);

    // The nearest damaged friend by the candidate order and the near-sprite rule, or nothing.
    engine::GameObject* FindClosestFriendlyShip();

    void SortLayer();
    ENGINE_METHOD(SortLayer);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void GatherCandidates();
    bool IsFull(const ShipController& ship) const;
    bool CanFire() const;
    bool TargetUsable() const;
    engine::Routine FireBeam();
    void EnableLaser();
    bool Heal();
    void UpdateLaser();
    void DisableLaser();
    engine::Routine BeamExpand(float duration);
    bool LineShown() const;

    RoutineHandle widthRoutine;
};

}  // namespace fleet
