#pragma once
// One ship card of the ship shop: a station card (four levels below the page's ShipCommons) sells
// its ship for the list price less the owner's reputation discount; an own-ship card (five levels
// below, in a fleet place) sells the player's ship back for half. Pressed, it fills the page's
// ship panel and arms the page's buy-and-sell button; ships of classes 3 to 5 need standing with
// the sector's owner. Its station flags tell which owners' stations offer it.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Text.h"
#include "game/combat/ShipController.h"
#include "game/outfitting/ShipCommons.h"
#include "game/sector/BuyShipButton.h"
#include "game/state/LocalizedTexts.h"

namespace fleet {

class MapNodes;

class BuyShipStats : public engine::Component {
    ENGINE_COMPONENT(BuyShipStats, engine::Component)
public:
    using TextRef = engine::Handle<engine::Text>;

    // Taken from the page's panel.
    ENGINE_FIELD(TextRef, hullValueText);
    ENGINE_FIELD(TextRef, shieldValueText);
    ENGINE_FIELD(TextRef, energyValueText);
    ENGINE_FIELD(TextRef, speedValueText);
    ENGINE_FIELD(TextRef, weaponSlotsText);
    ENGINE_FIELD(TextRef, utilitySlotsText);
    ENGINE_FIELD(TextRef, shipNameText);
    ENGINE_FIELD(TextRef, actualPriceText);
    ENGINE_FIELD(TextRef, finalPriceText);
    ENGINE_FIELD(TextRef, discountText);
    ENGINE_FIELD(TextRef, buyOrSellShipText);
    ENGINE_FIELD(TextRef, shipClassText);
    ENGINE_FIELD(TextRef, maxMissileModulesText);
    ENGINE_FIELD(TextRef, maxSGWModulesText);
    ENGINE_FIELD(TextRef, maxFighterModulesText);
    ENGINE_FIELD(engine::Handle<BuyShipButton>, buyShipButton);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, disableOnOpenSell);
    ENGINE_FIELD(engine::Handle<ShipCommons>, shipCommons);
    // The ship class's values.
    ENGINE_FIELD(float, hull, 0.0f);
    ENGINE_FIELD(float, shield, 0.0f);
    ENGINE_FIELD(float, energy, 0.0f);
    ENGINE_FIELD(float, speed, 0.0f);
    ENGINE_FIELD(float, rotationSpeed, 0.0f);
    ENGINE_FIELD(float, weaponSlots, 0.0f);
    ENGINE_FIELD(float, utilitySlots, 0.0f);
    ENGINE_FIELD(float, maxMissileModules, 0.0f);
    ENGINE_FIELD(float, maxSGWModules, 0.0f);
    ENGINE_FIELD(float, maxFighterModules, 0.0f);
    // The list price, halved for an own ship.
    ENGINE_FIELD(std::int32_t, actualPrice, 0);
    ENGINE_FIELD(std::int32_t, finalPrice, 0);
    // Negative for a surcharge.
    ENGINE_FIELD(std::int32_t, discount, 0);
    ENGINE_FIELD(bool, isBuying, true);
    // An own-ship card's fleet slot, 1 to 3.
    ENGINE_FIELD(std::int32_t, shipNumber, 0);
    // The ship template a purchase spawns.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, shipMainPrefab);
    ENGINE_FIELD(engine::Asset<LocalizedTexts>, localizedTexts);
    // 1 to 5: which station levels sell the card and the standing it needs.
    ENGINE_FIELD(std::int32_t, shipClass, 1);
    ENGINE_FIELD(bool, canSpawnInF1Station, false);
    ENGINE_FIELD(bool, canSpawnInF2Station, false);
    ENGINE_FIELD(bool, canSpawnInPirateStation, false);
    ENGINE_FIELD(engine::Handle<ShipController>, shipController);

    // The bonus a player ship class adds to the price.
    static int ClassBonus(int shipClassPlayer);
    // Whether the sector's owner lets the player buy a ship of that card class.
    static bool PassesClassGate(int shipClass, const MapNodes* node);

    // Fills the ship panel and arms the buy-and-sell button.
    void OnClickAShip();
    ENGINE_METHOD(OnClickAShip);
    // Reads the ship's class data and prices it.
    void GetShipInfo();
    // Takes the page's panel texts.
    void GetShipCommons();

    void Start() override;

private:
    void ShowShipValues();
    void ArmForSale();
    void ArmForPurchase();
    void ApplyClassGate();
};

}  // namespace fleet
