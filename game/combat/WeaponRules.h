#pragma once
// What every weapon module shares: finding its ship up the module tree, the aim test, the enemy
// ammunition folders by side, who pays for a volley, and the live allies list of a side.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace fleet {

class ShipController;
class EnemyAllyList;

namespace weapons {

// Levels from each part of the module tree up to its ship root.
inline constexpr int kWeaponToShip = 4;
inline constexpr int kTurretToShip = 3;
inline constexpr int kSlotToShip = 2;
inline constexpr float kRetrySeconds = 3.0f;

// The object `levels` parents above `from`, or nullptr when the tree is shorter.
engine::Transform* Above(const engine::Transform& from, int levels);
ShipController* ShipAbove(const engine::Transform& from, int levels);
// A ship's aim point: the first child of its root (the object itself when it has none).
engine::GameObject* AimPointOf(engine::GameObject& ship);
// The weapon's firing direction (its right axis) points at the target within the threshold.
bool AimTestPasses(const engine::Transform& weapon, engine::Vector3 target, float threshold);
// "F1", "F2" or "P": the side part of an enemy ammunition folder, from a ship's tag.
std::string AmmunitionSide(const std::string& shipTag);
// Enemy carriers, player carriers and stations pay for their volleys.
bool PaysForVolley(const ShipController& ship);
bool IsFighter(const ShipController& ship);

using AlliesMember = std::vector<std::string> EnemyAllyList::*;
// The allies list of a side name ("Player", "Faction1", ...); nullptr for any other name.
AlliesMember AlliesListOf(const std::string& side);
// Reads a side's allies list where it lives now, so a later change of relations counts.
struct LiveAllies {
    AlliesMember member = nullptr;
    bool Holds(const std::string& side) const;
};

}  // namespace weapons
}  // namespace fleet
