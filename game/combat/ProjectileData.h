#pragma once
// The values of one gun shot type, read by the gun through its shot template.
#include <cstdint>

#include "engine/content/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"

namespace fleet {

class ProjectileData : public engine::DataAsset {
    ENGINE_DATA_ASSET(ProjectileData)
public:
    ENGINE_FIELD(engine::LocalizedString, description);
    // World units per second.
    ENGINE_FIELD(std::int32_t, speed, 0);
    // Seconds of flight before the shot fades.
    ENGINE_FIELD(float, disableThisAfter, 0.0f);
    // Per hit; for anti-missile shots the hit points taken from a missile.
    ENGINE_FIELD(std::int32_t, hullDamage, 1);
    ENGINE_FIELD(std::int32_t, shieldDamage, 1);
    ENGINE_FIELD(std::int32_t, energyDamage, 0);
    ENGINE_FIELD(float, minRechargeTime, 1.0f);
    ENGINE_FIELD(float, maxRechargeTime, 2.0f);
    // Effects taken from the effect pool: hull, energy and missile hits; shield hits.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, hitExplosion);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, shieldParticle);
    // The shield-hit effect where there is no shieldParticle.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, zapParticle);
    // Energy one volley costs the carrying ship.
    ENGINE_FIELD(std::int32_t, energyPerShot, 0);
    // Shots per burst or defence volley, the upper bound excluded.
    ENGINE_FIELD(std::int32_t, minNumberOfFires, 1);
    ENGINE_FIELD(std::int32_t, maxNumberOfFires, 1);
};

}  // namespace fleet
