/*
 * Prices a ship from its class data and hands the result to the shop page. On start a card climbs
 * its parents to find the page, which also decides whether it buys or sells, then computes its
 * price and copies the page's text handles. A press prices the ship again, fills the panel and
 * arms the page's shared button with prices, direction and ship. Since cards share that panel and
 * button, each way of arming undoes what the other may have hidden. Purchases end with the class
 * check, which can hide the button.
 */
#include "game/outfitting/BuyShipStats.h"

#include "engine/core/Log.h"
#include "game/combat/ShipController.h"
#include "game/galaxy/MapNodes.h"
#include "game/outfitting/ShipCommons.h"
#include "game/outfitting/ShopRules.h"
#include "game/sector/BuyShipButton.h"
#include "game/state/Helper.h"
#include "game/state/Reputation.h"
#include "game/state/Saves.h"

namespace fleet {
namespace {

constexpr int kShopCardDepth = 4;
constexpr int kOwnCardDepth = 5;
constexpr float kFighterModuleWeight = 2.5f;
constexpr float kQualityWeight = 30.0f;
constexpr float kShipPriceScale = 10.0f;
constexpr std::int32_t kUpgradeModulePrice = 1000;

// One level is the direct parent. The result is null when the hierarchy ends before the level
// asked for.
engine::GameObject* Ancestor(const engine::GameObject& object, int levels) {
    engine::GameObject* up = object.parentObject();
    for (int i = 1; up && i < levels; ++i) up = up->parentObject();
    return up;
}

// An owner with no saved entry counts as 0, which is below both limits of the class gate.
std::int32_t ReputationOf(const std::string& key) {
    const auto it = Saves::allSaves.ints.find(key);
    return it == Saves::allSaves.ints.end() ? 0 : it->second;
}

void Show(const BuyShipStats::TextRef& text, const std::string& value, engine::Color color) {
    if (!text) return;
    text->text = value;
    text->color = color;
}

void Write(const BuyShipStats::TextRef& text, const std::string& value) {
    if (text) text->text = value;
}

void ShowObject(const BuyShipStats::TextRef& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

}  // namespace

// The bonus is weighted like the other qualities, so class 3 adds 16 * 30 * 10 = 4800 to the list
// price and class 5 adds 18000.
int BuyShipStats::ClassBonus(int shipClassPlayer) {
    switch (shipClassPlayer) {
        case 1: return 3;
        case 2: return 6;
        case 3: return 16;
        case 4: return 38;
        case 5: return 60;
        default: return 0;
    }
}

// Classes 3 and 4 need a friendly owner, class 5 an allied one; the pirates ask more for either.
bool BuyShipStats::PassesClassGate(int shipClass, const MapNodes* node) {
    constexpr std::int32_t kFriendly = 25;
    constexpr std::int32_t kAllied = 50;
    // Other classes pass before the node is looked at, so a missing node refuses only classes 3 to
    // 5.
    if (shipClass < 3 || shipClass > 5) return true;
    if (!node) return false;
    const std::int32_t factionNeed = shipClass == 5 ? kAllied : kFriendly;
    // One matching owner is enough. With a reputation of 30, a class 3 ship passes in a faction
    // area but not in a pirate one, which asks 50.
    return (node->isFaction1Area && ReputationOf(Reputation::faction1Key) >= factionNeed) ||
           (node->isFaction2Area && ReputationOf(Reputation::faction2Key) >= factionNeed) ||
           (node->isPirateArea && ReputationOf(Reputation::pirateKey) >= kAllied);
}

// ---- starting ---------------------------------------------------------------------------------

void BuyShipStats::Start() {
    if (transform().childCount() > 0 && shipMainPrefab)
        transform().GetChild(0)->gameObject().SetName(shipMainPrefab->name());
    // The depth alone tells the two kinds of card apart, so adding or removing a level in the
    // page's hierarchy changes what a card does.
    engine::GameObject* fourth = Ancestor(gameObject(), kShopCardDepth);
    if (ShipCommons* page = fourth ? fourth->GetComponent<ShipCommons>() : nullptr) {
        shipCommons = page;
        isBuying = true;
    } else {
        engine::GameObject* fifth = Ancestor(gameObject(), kOwnCardDepth);
        shipCommons = fifth ? fifth->GetComponent<ShipCommons>() : nullptr;
        isBuying = false;
        // Fleet places count from 1, so a card in the first place (sibling index 0) gets ship
        // number 1.
        shipNumber = transform().parent() ? transform().parent()->GetSiblingIndex() + 1 : 0;
    }
    if (!shipCommons) {
        engine::Log::Error("BuyShipStats: no ship shop four or five levels above " + gameObject().name());
        return;
    }
    // Runs after isBuying is settled, because the price is halved for an own ship.
    GetShipInfo();
    GetShipCommons();
    buyShipButton = shipCommons->buyShipButton;
    disableOnOpenSell = shipCommons->disableOnOpenSell;
    // Only a card that found its page joins the list.
    shipCommons->selectionPossibleObj.emplace_back(&gameObject());
}

void BuyShipStats::GetShipCommons() {
    if (!shipCommons) return;
    const ShipCommons& page = *shipCommons;
    hullValueText = page.hullValueText;
    shieldValueText = page.shieldValueText;
    energyValueText = page.energyValueText;
    speedValueText = page.speedValueText;
    weaponSlotsText = page.weaponSlotsText;
    utilitySlotsText = page.utilitySlotsText;
    shipNameText = page.shipNameText;
    actualPriceText = page.actualPriceText;
    finalPriceText = page.finalPriceText;
    discountText = page.discountText;
    buyOrSellShipText = page.buyOrSellShipText;
    shipClassText = page.shipClassText;
    maxMissileModulesText = page.maxMissileModulesText;
    maxSGWModulesText = page.maxSGWModulesText;
    maxFighterModulesText = page.maxFighterModulesText;
}

// Runs at the start and again at each press. Without class data it returns early and leaves the
// values and prices as they were.
void BuyShipStats::GetShipInfo() {
    shipController = shipMainPrefab ? shipMainPrefab->GetComponentInChildren<ShipController>(true) : nullptr;
    if (!shipController || !shipController->shipData) {
        engine::Log::Error("BuyShipStats: the card " + gameObject().name() + " names no ship with class data");
        return;
    }
    const ShipData& data = *shipController->shipData;
    hull = static_cast<float>(data.hull);
    shield = static_cast<float>(data.shield);
    energy = static_cast<float>(data.energy);
    speed = data.speed;
    rotationSpeed = data.rotateSpeed;
    weaponSlots = static_cast<float>(data.weaponSlots);
    utilitySlots = static_cast<float>(data.utilitySlots);
    maxFighterModules = static_cast<float>(data.maxFighterModules);
    maxMissileModules = static_cast<float>(data.maxMissileModules);
    maxSGWModules = static_cast<float>(data.maxSGWModules);
    // The bonus goes by the ship's own shipClassPlayer, while the class gate goes by the card's
    // shipClass.
    const float bonus = static_cast<float>(ClassBonus(shipController->shipClassPlayer));
    const float pools = (hull + shield) + energy;
    const float qualities =
        bonus + ((((speed + rotationSpeed) + weaponSlots) + utilitySlots) + maxFighterModules * kFighterModuleWeight);
    // Hull 1000, shield 500 and energy 300 give pools of 1800. Speed 10, rotation 5, 4 weapon
    // slots, 2 utility slots, 2 fighter modules and class 2 give qualities of 6 + 21 + 5 = 32.
    // That makes (1800 + 960) * 10 = 27600, and 2 upgrade modules bring it to 29600. Missile and
    // SGW module limits do not count. Regrouping the float sums can change the rounding.
    actualPrice = WholePart((pools + qualities * kQualityWeight) * kShipPriceScale) +
                  data.maxUpgradeModules * kUpgradeModulePrice;
    if (!isBuying) actualPrice = OwnedHalf(actualPrice);
    // Without an owner's reputation there is no discount. A negative discount raises the price:
    // 1000 less -100 is 1100.
    const std::optional<std::int32_t> reputation = OwnerReputation();
    discount = reputation ? ReputationDiscount(*reputation, actualPrice) : 0;
    finalPrice = actualPrice - discount;
}

// ---- the press --------------------------------------------------------------------------------

void BuyShipStats::OnClickAShip() {
    if (!shipCommons) {
        engine::Log::Error("BuyShipStats: the card " + gameObject().name() + " is on no ship shop");
        return;
    }
    if (shipCommons->clickSound) shipCommons->clickSound->Play();
    // A card without a child holds no ship, so the press only closes the details.
    if (transform().childCount() == 0) {
        if (disableOnOpenSell) disableOnOpenSell->SetActive(false);
        return;
    }
    if (disableOnOpenSell) disableOnOpenSell->SetActive(true);
    // Priced anew at each press, so the discount follows the reputation of the moment.
    GetShipInfo();
    if (!shipController || !buyShipButton) {
        engine::Log::Error("BuyShipStats: the card " + gameObject().name() + " has no ship or no buy button");
        return;
    }
    ShowShipValues();
    buyShipButton->actualPrice = static_cast<float>(actualPrice);
    buyShipButton->finalPrice = static_cast<float>(finalPrice);
    if (isBuying) ArmForPurchase();
    else ArmForSale();
}

// Relies on OnClickAShip having checked shipController.
void BuyShipStats::ShowShipValues() {
    Write(shipNameText, shipController->shipName);
    Write(hullValueText, ShortNumber(hull));
    Write(shieldValueText, ShortNumber(shield));
    Write(energyValueText, ShortNumber(energy));
    Write(speedValueText, ShortNumber(speed));
    Write(weaponSlotsText, ShortNumber(weaponSlots));
    Write(utilitySlotsText, ShortNumber(utilitySlots));
    Write(maxFighterModulesText, ShortNumber(maxFighterModules));
    Write(maxMissileModulesText, ShortNumber(maxMissileModules));
    Write(maxSGWModulesText, ShortNumber(maxSGWModules));
    Write(shipClassText, std::to_string(shipClass));
}

void BuyShipStats::ArmForSale() {
    // Clears a reputation message and brings back the button, both of which a refused purchase
    // card may have left changed.
    if (shipCommons->errorMessage) shipCommons->errorMessage->gameObject().SetActive(false);
    buyShipButton->gameObject().SetActive(true);
    if (localizedTexts) Write(buyOrSellShipText, localizedTexts->sellShip.GetLocalizedString());
    ShowObject(actualPriceText, false);
    ShowObject(discountText, false);
    // A sale shows the halved price alone; the owner's discount is left out of the text.
    Show(finalPriceText, "+" + std::to_string(actualPrice), Helper::allyColor);
    buyShipButton->isBuying = false;
    buyShipButton->sellShipSlot = gameObject().parentObject();
    buyShipButton->shipNumber = shipNumber;
}

void BuyShipStats::ArmForPurchase() {
    // A sale card hides these two texts, so they are shown again here.
    ShowObject(actualPriceText, true);
    ShowObject(discountText, true);
    if (localizedTexts) Write(buyOrSellShipText, localizedTexts->buildShip.GetLocalizedString());
    Show(actualPriceText, std::to_string(actualPrice), Helper::enemyColor);
    // A surcharge of 120 is held as -120 and reads "+120"; no discount at all reads "+0" in the
    // same colour.
    if (discount > 0) Show(discountText, "-" + std::to_string(discount), Helper::allyColor);
    else Show(discountText, "+" + std::to_string(-discount), Helper::enemyColor);
    Show(finalPriceText, "-" + std::to_string(finalPrice), Helper::enemyColor);
    buyShipButton->isBuying = true;
    buyShipButton->selectedShipMain = shipMainPrefab;
    // Comes last, since it decides whether the button just armed can be pressed at all.
    ApplyClassGate();
}

void BuyShipStats::ApplyClassGate() {
    const bool allowed = PassesClassGate(shipClass, CurrentMapNode());
    // Set both ways, so an allowed card brings back a button that a refused one hid. This happens
    // even on a page without a message text.
    buyShipButton->gameObject().SetActive(allowed);
    engine::Text* message = shipCommons->errorMessage.get();
    if (!message) return;
    message->gameObject().SetActive(!allowed);
    if (!allowed)
        message->text = (shipClass == 5 ? shipCommons->requireAlliedReputation : shipCommons->requireFriendlyReputation)
                            .GetLocalizedString();
}

}  // namespace fleet
