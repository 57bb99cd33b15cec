#pragma once
// Store keys, scene names and the fleet slots that the scene loader, the page manager and the crawl
// share.
#include <string>
#include <string_view>

#include "game/sector/BuyShipButton.h"
#include "game/state/FirstMonoScript.h"

namespace fleet {

// [strings] the sector in which the game goes on.
inline const std::string kContinueSectorKey = "AllEnemiesAreDone";
// [strings] the story's keys.
inline const std::string kVorraxSectorKey = "VorraxSector";
inline const std::string kPirateAttackSectorKey = "PirateAttackSector";
inline const std::string kLosingFactionKey = "LosingFaction";
inline const std::string kVXCinematicOverKey = "VXCinematicOver";

// A new game starts here, and a game left in the tutorial goes on here.
inline constexpr std::string_view kNewGameSector = "Level 65";

inline constexpr int kFleetSlots = 4;
// [strings] the template of the ship in fleet slot 1 to 4: "SlotShip1Slot" to "SlotShip4Slot".
inline std::string FleetSlotKey(int slot) { return "SlotShip" + std::to_string(slot) + "Slot"; }

// The roster's ship in fleet slot 1 to 4; empty when the slot has none.
inline engine::Handle<ShipController> RosterShip(int slot) {
    switch (slot) {
        case 1: return BuyShipButton::ship1SC;
        case 2: return BuyShipButton::ship2SC;
        case 3: return BuyShipButton::ship3SC;
        case 4: return BuyShipButton::ship4SC;
        default: return {};
    }
}

inline bool IsMenuOrTutorial(std::string_view sceneName) {
    return sceneName == kMainMenuScene || sceneName == kTutorialScene;
}

}  // namespace fleet
