#pragma once
// Localized messages and labels that several shop and mission panels share; each panel holds a
// reference to the one asset, and each text is fetched in the player's language when shown.
#include "engine/content/DataAsset.h"
#include "engine/localization/LocalizedString.h"

namespace fleet {

class LocalizedTexts : public engine::DataAsset {
    ENGINE_DATA_ASSET(LocalizedTexts)
public:
    // The word before a sector's name.
    ENGINE_FIELD(engine::LocalizedString, sector);
    // The word after a deadline count.
    ENGINE_FIELD(engine::LocalizedString, jump);
    ENGINE_FIELD(engine::LocalizedString, cargoHoldFull);
    ENGINE_FIELD(engine::LocalizedString, notEnoughCreditsBuyComponent);
    ENGINE_FIELD(engine::LocalizedString, notEnoughCreditsToBuyShip);
    ENGINE_FIELD(engine::LocalizedString, notEnoughSpaceWhileShipSell);
    ENGINE_FIELD(engine::LocalizedString, buildShip);
    ENGINE_FIELD(engine::LocalizedString, sellShip);
    // The job board's refusals.
    ENGINE_FIELD(engine::LocalizedString, notEnoughCreditsToAcceptMission);
    ENGINE_FIELD(engine::LocalizedString, completeAlreadyAcceptedMissions);
};

}  // namespace fleet
