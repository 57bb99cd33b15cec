#include "game/combat/EnemyAllyList.h"

#include <algorithm>

#include "game/combat/ShipController.h"

namespace fleet {

static engine::ResetHook resetStatics([] { EnemyAllyList::instance.reset(); });

bool EnemyAllyList::Holds(const std::vector<std::string>& sides, const std::string& side) {
    return std::find(sides.begin(), sides.end(), side) != sides.end();
}

void EnemyAllyList::Awake() { instance = this; }

}  // namespace fleet
