/*
 * Answers small questions for the weapon modules without keeping state of its own. The tree
 * helpers climb parents to reach a ship, the tag and flag helpers sort ships by side and kind, and
 * AlliesListOf picks a list that LiveAllies later looks up in the current EnemyAllyList.
 */
#include "game/combat/WeaponRules.h"

#include <algorithm>

#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"
#include "game/state/Helper.h"

namespace fleet::weapons {

// Zero levels gives the starting object itself. The climb stops at the first missing parent.
engine::Transform* Above(const engine::Transform& from, int levels) {
    engine::Transform* at = const_cast<engine::Transform*>(&from);
    for (int i = 0; i < levels && at; ++i) at = at->parent();
    return at;
}

ShipController* ShipAbove(const engine::Transform& from, int levels) {
    engine::Transform* root = Above(from, levels);
    return root ? root->gameObject().GetComponent<ShipController>() : nullptr;
}

engine::GameObject* AimPointOf(engine::GameObject& ship) {
    if (ship.transform().childCount() == 0) return &ship;
    return &ship.transform().GetChild(0)->gameObject();
}

// The direction is normalized, so with a unit right axis the dot product is the cosine of the
// angle between them: a threshold of 0.97 passes within about 14 degrees. The comparison is
// strict.
bool AimTestPasses(const engine::Transform& weapon, engine::Vector3 target, float threshold) {
    const engine::Vector3 toTarget = (target - weapon.position()).normalized();
    return engine::Vector3::Dot(weapon.right(), toTarget) > threshold;
}

// Any tag that is not one of the two factions or their stations ends up as "P".
std::string AmmunitionSide(const std::string& shipTag) {
    if (shipTag == Helper::faction1 || shipTag == "Faction1Station") return "F1";
    if (shipTag == Helper::faction2 || shipTag == "Faction2Station") return "F2";
    return "P";
}

bool PaysForVolley(const ShipController& ship) { return ship.isEnemyCarrier || ship.isPlayerCarrier || ship.isStation; }

bool IsFighter(const ShipController& ship) { return ship.isPlayerFighter || ship.isEnemyFighter; }

AlliesMember AlliesListOf(const std::string& side) {
    if (side == Helper::player) return &EnemyAllyList::playerAllies;
    if (side == Helper::faction1) return &EnemyAllyList::faction1Allies;
    if (side == Helper::faction2) return &EnemyAllyList::faction2Allies;
    if (side == Helper::pirate) return &EnemyAllyList::pirateAllies;
    return nullptr;
}

bool LiveAllies::Holds(const std::string& side) const {
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    // A side without a list, or a scene without the lists object, counts as having no allies.
    if (!member || !lists) return false;
    const auto& allies = lists->*member;
    return std::find(allies.begin(), allies.end(), side) != allies.end();
}

}  // namespace fleet::weapons
