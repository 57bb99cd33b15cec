#pragma once
// Stands in for the ships' own target choice and the faction lists' refresh in headless battles:
// the player, faction 1 and the pirates all hostile to each other; every call gives each ship its
// nearest hostile ship and fills the target and missile lists that missiles and defences read.
#include <limits>
#include <string>
#include <vector>

#include "game/combat/EnemyAllyList.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ShipController.h"

namespace fleet::testing {

inline void DrillTargets() {
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) return;
    auto join = [](const EnemyAllyList::Ships& a, const EnemyAllyList::Ships& b) {
        EnemyAllyList::Ships all = a;
        all.insert(all.end(), b.begin(), b.end());
        return all;
    };
    lists->playerAllTargetsTmpSC = join(lists->allFaction1SC, lists->allPirateSC);
    lists->faction1AllTargetsSC = join(lists->allPlayerSC, lists->allPirateSC);
    lists->pirateAllTargetsSC = join(lists->allPlayerSC, lists->allFaction1SC);
    auto aim = [](EnemyAllyList::Ships& ships, const EnemyAllyList::Ships& targets) {
        for (auto& ship : ships) {
            if (!ship) continue;
            ShipController* nearest = nullptr;
            float best = std::numeric_limits<float>::infinity();
            for (const auto& target : targets) {
                if (!target || target->isKilled) continue;
                const float d = (target->transform().position() - ship->transform().position()).sqrMagnitude();
                if (d < best) {
                    best = d;
                    nearest = target.get();
                }
            }
            ship->closestEnemy = nearest ? &nearest->gameObject() : nullptr;
            ship->distanceFromEnemy = std::sqrt(best);
            ship->distanceFromClosestSqr = best;
            ship->mode = nearest ? ShipMode::Attack : ShipMode::Idle;
        }
    };
    aim(lists->allPlayerSC, lists->playerAllTargetsTmpSC);
    aim(lists->allFaction1SC, lists->faction1AllTargetsSC);
    aim(lists->allPirateSC, lists->pirateAllTargetsSC);
    lists->allMissilesToTargetPlayer.clear();
    lists->allMissilesToTargetF1.clear();
    lists->allMissilesToTargetPirate.clear();
    if (ObjectPool* pool = ObjectPool::SharedInstance.get())
        for (const auto& copy : pool->pooledObjects) {
            if (!copy) continue;
            const std::string& tag = copy->tag();
            if (!tag.ends_with("Missile")) continue;
            if (tag != "PlayerMissile") lists->allMissilesToTargetPlayer.push_back(copy);
            if (tag != "Faction1Missile") lists->allMissilesToTargetF1.push_back(copy);
            if (tag != "PirateMissile") lists->allMissilesToTargetPirate.push_back(copy);
        }
}

}  // namespace fleet::testing
