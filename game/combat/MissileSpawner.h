#pragma once
// The missile launcher module, an attack weapon under an attack turret or on a fighter. Each
// cycle it recharges, takes its target, waits until it points roughly at it and launches one
// missile or a salvo paid once. Faction and pirate ships other than fighters draw their missile
// from their side's ammunition folder.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/combat/AttackTurret.h"
#include "game/combat/Missile.h"
#include "game/combat/MissileData.h"
#include "game/combat/ShipController.h"

namespace fleet {

class MissileSpawner : public engine::Component {
    ENGINE_COMPONENT(MissileSpawner, engine::Component)
public:
    static constexpr float kHomingAimThreshold = 0.7f;
    static constexpr float kStraightAimThreshold = 0.97f;
    // AI launchers fire only at targets this much inside their range.
    static constexpr float kRangeMargin = 5.0f;

    // Launchers woken on the player's carriers.
    static inline std::int32_t playerMissileCount = 0;

    ENGINE_FIELD(engine::Handle<engine::GameObject>, missile);
    ENGINE_FIELD(float, minDelayBetweenFires, 0.0f);
    ENGINE_FIELD(float, maxDelayBetweenFires, 0.0f);
    ENGINE_FIELD(float, delayBetweenFires, 0.0f);
    ENGINE_FIELD(engine::Handle<ShipController>, shipController);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, audioSource);
    ENGINE_FIELD(engine::Asset<engine::AudioClip>, audioClip);
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, missilesEnemy);
    ENGINE_FIELD(engine::Handle<Missile>, missileScript);
    ENGINE_FIELD(float, range, 0.0f);
    ENGINE_FIELD(engine::Handle<AttackTurret>, attackTurret);
    // Fires salvos: the data's smallest salvo is more than one.
    ENGINE_FIELD(bool, burstFire, false);
    ENGINE_FIELD(engine::Asset<MissileData>, missileData);
    ENGINE_FIELD(float, volume, 0.0f);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, closestTarget);

    // What the launcher adds to its ship's value, from its missile's data, range and hit points.
    static float StrengthValue(const MissileData& data, float range, float missileHull);

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    static constexpr float kMinSalvoGap = 0.15f;
    static constexpr float kMaxSalvoGap = 0.25f;
    static constexpr int kSpreadDegrees = 35;

    void DrawEnemyMissile();
    bool TargetLost() const;
    bool CanFire() const;
    void Pay();
    engine::Routine FireMissile();
    void FireOneMissile();
};

}  // namespace fleet
