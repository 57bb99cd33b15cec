#pragma once
// The values of one ship class.
#include <cstdint>

#include "engine/content/DataAsset.h"

namespace fleet {

class ShipData : public engine::DataAsset {
    ENGINE_DATA_ASSET(ShipData)
public:
    // A fighter's speed is redrawn between these.
    ENGINE_FIELD(float, minSpeed, 2.0f);
    ENGINE_FIELD(float, maxSpeed, 4.0f);
    ENGINE_FIELD(float, rotateSpeed, 0.0f);
    ENGINE_FIELD(std::int32_t, hull, 0);
    ENGINE_FIELD(std::int32_t, shield, 0);
    ENGINE_FIELD(std::int32_t, energy, 0);
    // Cruising speed in units per second.
    ENGINE_FIELD(float, speed, 1.5f);
    ENGINE_FIELD(std::int32_t, weaponSlots, 0);
    ENGINE_FIELD(std::int32_t, utilitySlots, 0);
    ENGINE_FIELD(std::int32_t, maxFighterModules, 0);
    ENGINE_FIELD(std::int32_t, maxMissileModules, 0);
    ENGINE_FIELD(std::int32_t, maxSGWModules, 0);
    ENGINE_FIELD(std::int32_t, maxUpgradeModules, 0);
    // Read from a fighter's own data: fighters kept in the air per hangar, seconds between launches.
    ENGINE_FIELD(std::int32_t, numberOfFighters, 0);
    ENGINE_FIELD(std::int32_t, waitBeforeSpawnFighter, 0);
};

}  // namespace fleet
