#pragma once
// The ship shop page of a station sector: the shared ship info panel, the station's ship cards
// (drawn by the sector's station level from its owner's list and kept for the sector while no
// other station draws, strings "SceneNameShip" and the list `shipShopPrefabs`), the cards of the
// player's warships from the fleet-slot keys, and the pulsing border around the pressed card.
//
// Layout the cards rely on: a station card sits four levels below this page, an own-ship card
// five, under one of the fleet places "Ship1Slot", "Ship2Slot", "Ship3Slot" in that order.
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/sector/BuyShipButton.h"

namespace fleet {

class BuyShipStats;

class ShipCommons : public engine::Component {
    ENGINE_COMPONENT(ShipCommons, engine::Component)
public:
    using Objects = std::vector<engine::Handle<engine::GameObject>>;
    using TextRef = engine::Handle<engine::Text>;

    static inline const std::string kStockSceneKey = "SceneNameShip";
    // The border rises for this long and falls back as long.
    static constexpr float kBorderPeak = 1.3f;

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
    // The info area of the panel.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, disableOnOpenSell);
    // The cards the border may frame; each card adds itself when it starts.
    ENGINE_FIELD(Objects, selectionPossibleObj);
    ENGINE_FIELD(engine::Handle<engine::Image>, borderSelection);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, clickSound);
    // Where the station's cards stand, in order.
    ENGINE_FIELD(Objects, spawnLocationBuild);
    // The fleet places of the own-ship cards.
    ENGINE_FIELD(Objects, spawnLocationSell);
    // Own-ship card templates, each named like its ship template.
    ENGINE_FIELD(Objects, allPlayerShips);
    // The class gate's refusal.
    ENGINE_FIELD(TextRef, errorMessage);
    ENGINE_FIELD(engine::LocalizedString, requireFriendlyReputation);
    ENGINE_FIELD(engine::LocalizedString, requireAlliedReputation);
    ENGINE_FIELD(float, pingPong, 0.0f);
    ENGINE_FIELD(float, alpha, 0.0f);
    // A card is framed.
    ENGINE_FIELD(bool, selected, false);
    ENGINE_FIELD(engine::Color, fullAlpha);

    // The card classes a station of that level sells; none outside levels 1 to 4.
    static std::set<int> ClassesSold(int stationLevel);
    // The owner's cards of those classes, in list order.
    static std::vector<BuyShipStats*> EligibleCards(const MapNodes& node);

    void Start() override;
    void Update() override;

private:
    void LayOutKeptStock(const std::vector<BuyShipStats*>& eligible);
    void DrawNewStock(const std::vector<BuyShipStats*>& eligible);
    void LayOutOwnShips();
    static void CopyCard(const engine::GameObject& card, engine::GameObject& place);
    void FrameSelectedCard();
};

}  // namespace fleet
