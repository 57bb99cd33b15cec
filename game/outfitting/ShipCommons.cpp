/*
 * Fills a station's ship shop and pulses a border around the pressed card. On start it works out
 * which cards the station may sell, then either repeats the stock saved for this scene or draws
 * and saves a new one; the player's own ships are laid out after that in both cases. The stock is
 * kept as a list of card names whose index is the place index, so the drawing and the repeating
 * code must agree on that order. From then on the per-frame update handles presses and the
 * border's transparency.
 */
#include "game/outfitting/ShipCommons.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/galaxy/MapNodes.h"
#include "game/outfitting/BuyShipStats.h"
#include "game/outfitting/ShopRules.h"
#include "game/outfitting/Slots.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Helper.h"
#include "game/state/Saves.h"

namespace fleet {

std::set<int> ShipCommons::ClassesSold(int stationLevel) {
    switch (stationLevel) {
        case 1: return {1, 2};
        case 2: return {1, 2, 3};
        case 3: return {2, 3, 4};
        case 4: return {3, 4, 5};
        default: return {};
    }
}

std::vector<BuyShipStats*> ShipCommons::EligibleCards(const MapNodes& node) {
    std::vector<BuyShipStats*> eligible;
    const DoNotDestroy* catalogue = DoNotDestroy::instance.get();
    if (!catalogue) {
        engine::Log::Error("ShipCommons: no catalogue of ship cards");
        return eligible;
    }
    const std::string& owner = OwnerSide(node);
    // The conditional picks a pointer into the catalogue, so no list is copied. An area without
    // one of the three owners gives a null pointer and therefore an empty result.
    const DoNotDestroy::ShipCards* cards = owner == Helper::faction1   ? &catalogue->f1StationShips
                                           : owner == Helper::faction2 ? &catalogue->f2StationShips
                                           : owner == Helper::pirate   ? &catalogue->pirateStationShips
                                                                       : nullptr;
    if (!cards) return eligible;
    const std::set<int> classes = ClassesSold(node.stationLevel);
    for (const auto& card : *cards)
        if (card && classes.contains(card->shipClass)) eligible.push_back(card.get());
    return eligible;
}

// ---- laying out the page ----------------------------------------------------------------------

void ShipCommons::Start() {
    if (borderSelection) fullAlpha = borderSelection->color;
    if (const MapNodes* node = CurrentMapNode()) {
        const std::vector<BuyShipStats*> eligible = EligibleCards(*node);
        // The second test keeps an absent key from counting as a match, whatever GetString returns
        // for it.
        if (Saves::GetString(kStockSceneKey) == FirstMonoScript::activeSceneName &&
            Saves::allSaves.strings.contains(kStockSceneKey))
            LayOutKeptStock(eligible);
        else
            DrawNewStock(eligible);
    } else {
        engine::Log::Error("ShipCommons: no map node, so the station sells no ships");
    }
    LayOutOwnShips();
}

// Place k shows the k-th kept card; a name the station no longer offers leaves only its own
// place empty.
void ShipCommons::LayOutKeptStock(const std::vector<BuyShipStats*>& eligible) {
    const std::vector<std::string> names = Saves::allSaves.shipShopPrefabs;
    // The shorter of the two lists sets the limit, so a saved list longer than the page's places
    // is cut off and surplus places stay empty.
    const std::size_t places = std::min(names.size(), spawnLocationBuild.size());
    for (std::size_t k = 0; k < places; ++k) {
        engine::GameObject* place = spawnLocationBuild[k].get();
        auto found = std::find_if(eligible.begin(), eligible.end(),
                                  [&](const BuyShipStats* card) { return card->gameObject().name() == names[k]; });
        if (found == eligible.end()) {
            engine::Log::Error("ShipCommons: the kept ship stock names no card \"" + names[k] + "\" this station sells");
            continue;
        }
        if (place) CopyCard((*found)->gameObject(), *place);
    }
}

void ShipCommons::DrawNewStock(const std::vector<BuyShipStats*>& eligible) {
    // The scene is recorded even when no card is eligible. The next visit then repeats an empty
    // stock instead of drawing again.
    Saves::allSaves.strings[kStockSceneKey] = FirstMonoScript::activeSceneName;
    auto& stock = Saves::allSaves.shipShopPrefabs;
    stock.clear();
    if (!eligible.empty()) {
        for (const auto& place : spawnLocationBuild) {
            // Cards are drawn with replacement, so one card can fill several places. The index
            // relies on Range leaving out its upper bound: with 3 cards it must give 0, 1 or 2.
            const int index = engine::Random::Range(0, static_cast<int>(eligible.size()));
            const engine::GameObject& card = eligible[static_cast<std::size_t>(index)]->gameObject();
            if (place) CopyCard(card, *place);
            // The name is stored even when the place handle is null. Skipping it would shift later
            // names down by one, and LayOutKeptStock would put those cards in the wrong places.
            stock.push_back(card.name());
        }
    }
    Saves::SaveData(Saves::fullPathAutoSave);
}

void ShipCommons::LayOutOwnShips() {
    for (const auto& place : spawnLocationSell) {
        if (!place) continue;
        // The place's slot key leads to the name of the fleet ship, and that name must equal the
        // name of a card template. An empty name means there is nothing to show for this place.
        const std::string ship = Saves::GetString(SlotKey(*place));
        if (ship.empty()) continue;
        auto found = std::find_if(allPlayerShips.begin(), allPlayerShips.end(),
                                  [&](const auto& card) { return card && card->name() == ship; });
        if (found == allPlayerShips.end()) {
            engine::Log::Error("ShipCommons: no own-ship card named \"" + ship + "\" for " + place->name());
            continue;
        }
        CopyCard(**found, *place);
    }
}

void ShipCommons::CopyCard(const engine::GameObject& card, engine::GameObject& place) {
    engine::GameObject* copy = engine::Instantiate(card, &place.transform());
    copy->SetName(card.name());
    copy->transform().SetLocalPosition(engine::Vector3{});
}

// ---- the selection border ---------------------------------------------------------------------

void ShipCommons::Update() {
    // Presses are handled before the pulse, so a newly framed card gets its transparency in the
    // same frame. Unscaled time keeps the pulse going while game time is stopped.
    if (engine::Input::GetMouseButtonDown(0)) FrameSelectedCard();
    if (!selected || !borderSelection) return;
    alpha = HighlightAlpha(engine::Time::unscaledTime(), kBorderPeak);
    borderSelection->color = fullAlpha.WithAlpha(alpha);
}

void ShipCommons::FrameSelectedCard() {
    // Cleared before the search, so a press that lands on no listed card ends the pulse. A card
    // without children is passed over as well.
    selected = false;
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* current = events ? events->currentSelectedGameObject() : nullptr;
    if (!current || !borderSelection) return;
    for (const auto& card : selectionPossibleObj) {
        if (!card || card.get() != current || card->transform().childCount() == 0) continue;
        engine::Transform& border = borderSelection->transform();
        // The border becomes a sibling of the card. Its position is set after the change of
        // parent, so the move cannot leave it displaced.
        border.SetParent(card->transform().parent());
        border.SetPosition(card->transform().position());
        borderSelection->SetEnabled(true);
        selected = true;
        return;
    }
}

}  // namespace fleet
