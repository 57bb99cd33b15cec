#pragma once
// The values of one missile type, read by the launcher and the missile through its template.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/content/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"

namespace fleet {

class MissileData : public engine::DataAsset {
    ENGINE_DATA_ASSET(MissileData)
public:
    ENGINE_FIELD(engine::LocalizedString, description);
    // Wobbles in flight and bites several times before it explodes.
    ENGINE_FIELD(bool, isSerpent, false);
    // World units per second.
    ENGINE_FIELD(float, speed, 0.0f);
    // Seconds of flight before the missile fades.
    ENGINE_FIELD(float, disableThisAfter, 3.0f);
    ENGINE_FIELD(float, minRechargeTime, 2.0f);
    ENGINE_FIELD(float, maxRechargeTime, 4.0f);
    // Homing turn factor.
    ENGINE_FIELD(float, rotateSpeed, 0.0f);
    ENGINE_FIELD(std::int32_t, hullDamage, 3);
    // Explosion and interception effect; a serpent's bite effect.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, hitParticle);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, sparkParticle);
    // Hit points at launch.
    ENGINE_FIELD(float, hullMissile, 0.0f);
    ENGINE_FIELD(engine::Asset<engine::AudioClip>, missileLaunchClip);
    // Energy one launch or salvo costs the carrying ship.
    ENGINE_FIELD(std::int32_t, energyPerShot, 0);
    // Salvo size, the upper bound excluded.
    ENGINE_FIELD(std::int32_t, minNumberOfFires, 1);
    ENGINE_FIELD(std::int32_t, maxNumberOfFires, 1);
    ENGINE_FIELD(float, minVolume, 0.0f);
    ENGINE_FIELD(float, maxVolume, 0.0f);
    // A serpent's wobble.
    ENGINE_FIELD(float, frequency, 0.0f);
    ENGINE_FIELD(float, amplitude, 0.0f);
};

}  // namespace fleet
