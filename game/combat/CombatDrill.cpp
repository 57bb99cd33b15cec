/*
 * Plays each timetable entry as its own routine, so entries overlap freely, and sends every hit
 * through the ship's stats: shield first, then energy, then hull.
 */
#include "game/combat/CombatDrill.h"

namespace fleet {

void CombatDrill::Start() {
    for (const DrillHits& entry : hits) StartRoutine(Run(entry));
}

engine::Routine CombatDrill::Run(DrillHits entry) {
    co_await engine::WaitForSeconds(entry.at);
    for (int i = 0; i < entry.count; ++i) {
        if (i > 0) co_await engine::WaitForSeconds(entry.every);
        ShipController* ship = entry.ship.get();
        // A ship that dies or is switched off between hits ends its entry; the remaining hits are
        // dropped.
        if (!ship || !ship->shipStats || !ship->gameObject().activeInHierarchy()) co_return;
        if (entry.shield != 0.0f) ship->shipStats->ChangeShield(entry.by, entry.shield);
        if (entry.energy != 0.0f) ship->shipStats->ChangeEnergy(entry.by, entry.energy);
        if (entry.hull != 0) ship->shipStats->ChangeHull(entry.by, entry.hull);
    }
}

}  // namespace fleet
