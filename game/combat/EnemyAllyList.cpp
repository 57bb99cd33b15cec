#include "game/combat/EnemyAllyList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/combat/ShipController.h"

namespace fleet {

static engine::ResetHook resetStatics([] { EnemyAllyList::instance.reset(); });

bool EnemyAllyList::Holds(const std::vector<std::string>& sides, const std::string& side) {
    return std::find(sides.begin(), sides.end(), side) != sides.end();
}

void EnemyAllyList::Awake() { instance = this; }

void EnemyAllyList::MakeHostile(const std::string& faction) {
    if (!Holds(playerEnemies, faction)) playerEnemies.push_back(faction);
    if (!Holds(playerEnemiesTmp, faction)) playerEnemiesTmp.push_back(faction);
    std::erase(playerAllies, faction);
    enemyAddedOrRemoved.Invoke(faction);
}

void EnemyAllyList::StartAttackOnlyByFaction(const std::string& faction) {
    if (!Holds(playerEnemies, faction)) playerEnemies.push_back(faction);
    enemyAddedOrRemoved.Invoke(faction);
}

void EnemyAllyList::StopAttackByPlayer(const std::string& faction) { std::erase(playerEnemiesTmp, faction); }

void EnemyAllyList::AllPlayerTargets() { engine::Log::Trace("EnemyAllyList: AllPlayerTargets"); }

}  // namespace fleet
