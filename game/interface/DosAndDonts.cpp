/*
 * Chooses advice cards in Start and has Place copy each template under one of the panel's places.
 * A missing template or place is logged and costs only that card.
 */
#include "game/interface/DosAndDonts.h"

#include "engine/core/Log.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/Saves.h"

namespace fleet {

namespace {
const std::string kMoney = "Money";
}  // namespace

void DosAndDonts::Start() {
    // The first free place for the ship card: index 2 when the two weak-fleet cards are shown,
    // otherwise 0, so no gap is left above it.
    std::size_t nextDo = 0;
    if (ShipSpawner::playerStrenght < kWeakFleet) {
        Place(acceptNCompleteMissions, dosPositions, 0);
        Place(startBuildingReputation, dosPositions, 1);
        nextDo = 2;
    }
    // Looked up with find, so that a save without the entry does not gain one.
    auto money = Saves::allSaves.floats.find(kMoney);
    if (money != Saves::allSaves.floats.end() && money->second > kMoneyForAShip && BuyShipButton::allSC.size() == 1)
        Place(buildANewShip, dosPositions, nextDo);
    if (ShipSpawner::playerStrenght < kSmallFleet) Place(dontMessWithBigShips, dontsPositions, 0);
}

void DosAndDonts::Place(const engine::Handle<engine::GameObject>& card, const Places& places, std::size_t index) {
    if (!card) {
        engine::Log::Error("DosAndDonts: a card template is missing");
        return;
    }
    if (index >= places.size() || !places[index]) {
        engine::Log::Error("DosAndDonts: no place " + std::to_string(index) + " for " + card->name());
        return;
    }
    engine::Transform& place = *places[index];
    engine::Instantiate(*card, place.position(), place.rotation(), &place);
}

}  // namespace fleet
