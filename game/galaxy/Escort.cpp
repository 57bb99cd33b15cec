#include "game/galaxy/Escort.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/combat/ShipController.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/ShipSelection.h"
#include "game/state/Saves.h"

namespace fleet {

// The arrival check itself is still to be built: the freighter arrives and nothing comes of it.
void Escort::MissionCompleted() { engine::Log::Trace("Escort: " + DescribeMission(saveObject) + " arrived; no reward yet"); }

void Escort::MissionFailed() { engine::Log::Trace("Escort: MissionFailed"); }

// A second call finds the keys gone and changes nothing.
void Escort::CompletedOrFailed() {
    auto& bools = Saves::allSaves.bools;
    if (!bools.contains(kEscortOnKey)) return;
    bools.erase(kEscortOnKey);
    Saves::allSaves.strings.erase(kFreighterSlotKey);
    ShipController* freighter = BuyShipButton::ship4SC.get();
    if (!freighter) return;
    if (TargetMover* mover = freighter->targetMover.get(); mover && mover->isPreparingHyperJump) --mover->tempShipCount;
    freighter->isPlayerCarrier = false;
    freighter->isEnemyCarrier = true;
    auto& fleet = BuyShipButton::allSC;
    fleet.erase(std::remove(fleet.begin(), fleet.end(), BuyShipButton::ship4SC), fleet.end());
    BuyShipButton::ship4SC.reset();
    if (ShipSelection* selection = ShipSelection::instance.get()) selection->isShip4Selected = false;
}

}  // namespace fleet
