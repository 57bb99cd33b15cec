// The ship shop: ship prices by class, the class gate, the station's cards by level and owner with
// their kept stock, the player's own cards, buying into the first free fleet place and selling a
// ship with its modules moving into cargo.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/combat/StationSpawner.h"
#include "game/outfitting/BuyShipStats.h"
#include "game/outfitting/ShipCommons.h"
#include "game/outfitting/Slots.h"
#include "game/state/Helper.h"
#include "game/state/Reputation.h"
#include "game/state/ShellNames.h"
#include "tests/outfitting/OutfittingFixture.h"

namespace fleet::testing {
namespace {

// hull 400, shield 100, energy 50, speed 2.5, turn rate 1.5, two weapon and one utility slot, one
// upgrade slot: the price is (550 + (bonus + 7 + 2.5 × hangars) × 30) × 10 + 1000.
std::shared_ptr<ShipData> PricedData(int hangars = 0) {
    auto data = std::make_shared<ShipData>();
    data->hull = 400;
    data->shield = 100;
    data->energy = 50;
    data->speed = 2.5f;
    data->rotateSpeed = 1.5f;
    data->weaponSlots = 2;
    data->utilitySlots = 1;
    // The hangar count of the price formula: two hangars add 2.5 × 2 × 30 × 10 = 1500.
    data->maxFighterModules = hangars;
    data->maxMissileModules = 2;
    data->maxSGWModules = 1;
    data->maxUpgradeModules = 1;
    return data;
}

// Base fixture for the page, the station's stock and the fleet. A test sets the node, reputation,
// saves and fleet ships first, then calls MakeShipShop, which fills the places from that state,
// and finally clicks cards or uses Press. Extra cards must also exist before MakeShipShop, because
// the page takes its list from the catalogue at that moment.
class ShipShop : public OutfittingTest {
protected:
    void SetUp() override {
        OutfittingTest::SetUp();
        // A newly drawn stock is auto-saved into this directory.
        std::filesystem::create_directories(dataDir / "SaveFiles");
        BuildModuleShop(4);
        engine::GameObject* stationObject = engine::GameObject::Create("Station Spawner");
        // Left inactive throughout, so the spawner serves here as a holder for the station at
        // which bought ships are made.
        stationObject->SetActive(false);
        stationSpawner = stationObject->AddComponent<StationSpawner>();
        station = engine::GameObject::Create("Station");
        station->transform().SetPosition({50.0f, 20.0f, 0.0f});
        stationSpawner->station = station;
        // One card for each ship class, sold under each owner, so that station level and standing
        // decide what a test sees.
        for (int shipClass = 1; shipClass <= 5; ++shipClass) Card("Class" + std::to_string(shipClass), shipClass);
    }

    // A player ship template of that player class, priced as PricedData says.
    engine::GameObject* ShipTemplate(const std::string& name, int shipClassPlayer, int hangars = 0) {
        engine::GameObject* ship = CarrierTemplate(name, shipClassPlayer);
        auto* controller = ship->GetComponent<ShipController>();
        controller->shipData = engine::Asset<ShipData>("ShipData/" + name, PricedData(hangars));
        // The display name differs from the object name: the "Class1" template shows as "Class1
        // Class".
        controller->shipName = name + " Class";
        return ship;
    }

    // A ship card named like its ship, for every station, in the catalogue.
    engine::GameObject* Card(const std::string& name, int shipClass, bool f1 = true, bool f2 = true) {
        engine::GameObject* card = Template(name);
        // A card without children closes the info panel when clicked, so an ordinary card needs at
        // least this one child.
        engine::GameObject::Create("Picture", &card->transform());
        auto* stats = card->AddComponent<BuyShipStats>();
        // The same number goes in twice: as the ship's player class, which sets the price bonus,
        // and as the card's class, which station level and reputation gate use.
        stats->shipMainPrefab = ShipTemplate(name, shipClass);
        stats->shipClass = shipClass;
        stats->canSpawnInF1Station = f1;
        stats->canSpawnInF2Station = f2;
        stats->canSpawnInPirateStation = true;
        stats->localizedTexts = engine::Asset<LocalizedTexts>("LocalizedTexts/Shared");
        // The lists keep the order of creation, and the eligible cards come back in that order.
        catalogue->allShipShopCards.emplace_back(card);
        if (f1) catalogue->f1StationShips.emplace_back(stats);
        if (f2) catalogue->f2StationShips.emplace_back(stats);
        catalogue->pirateStationShips.emplace_back(stats);
        return card;
    }

    // The page laid out as the cards expect: station places four levels below it, the fleet places
    // five, the buy button four, and the panel's texts.
    ShipCommons* MakeShipShop(int stationPlaces = 4, const std::vector<float>& draws = {}) {
        engine::GameObject* page = engine::GameObject::Create("Ship Shop");
        // Inactive until the button, texts and places are wired, since activation fills the places
        // at once or in the frames that follow.
        page->SetActive(false);
        shop = page->AddComponent<ShipCommons>();
        engine::GameObject* places = Nest(page, {"Station Ships", "Places"});
        for (int i = 1; i <= stationPlaces; ++i)
            shop->spawnLocationBuild.emplace_back(engine::GameObject::Create("Place " + std::to_string(i), &places->transform()));
        fleetPlaces = Nest(page, {"Fleet", "Frame", "Places"});
        for (int n = 1; n <= 3; ++n)
            shop->spawnLocationSell.emplace_back(
                engine::GameObject::Create("Ship" + std::to_string(n) + "Slot", &fleetPlaces->transform()));
        // Copies the catalogue as it is now; a card made after this call would not be known to the
        // page.
        for (const auto& card : catalogue->allShipShopCards) shop->allPlayerShips.emplace_back(card);
        engine::GameObject* middle = Nest(page, {"Info", "Panel Middle"});
        engine::GameObject* buyObject = Nest(middle, {"Buy Row", "Buy"});
        button = buyObject->AddComponent<BuyShipButton>();
        button->waypoints = waypoints;
        button->shipSelection = selection;
        button->stationSpawner = stationSpawner;
        button->ShipSlotsParentSell = fleetPlaces;
        button->inventorySlotParent = cargo;
        button->successSound = Sound("Ship Success");
        button->errorSound = Sound("Ship Error");
        button->localizedTexts = engine::Asset<LocalizedTexts>("LocalizedTexts/Shared");
        const auto text = [&](const std::string& name) {
            return engine::GameObject::Create(name, &middle->transform())->AddComponent<engine::Text>();
        };
        shop->hullValueText = text("Hull");
        shop->shipNameText = text("Name");
        shop->actualPriceText = text("Actual Price");
        shop->finalPriceText = text("Final Price");
        shop->discountText = text("Discount");
        shop->buyOrSellShipText = text("Label");
        shop->shipClassText = text("Class");
        shop->speedValueText = text("Speed");
        shop->buyShipButton = button;
        shop->disableOnOpenSell = middle;
        shop->errorMessage = engine::GameObject::Create("Error", &page->transform())->AddComponent<engine::Text>();
        // Hidden at first, so that ErrorShown can tell a raised message from text merely present.
        shop->errorMessage->gameObject().SetActive(false);
        // The page's class refusals and the button's money or cargo refusals appear in one text,
        // which is the one ErrorShown reads.
        button->errorMessage = shop->errorMessage;
        shop->requireFriendlyReputation = {"Shop", "RequireFriendlyReputation"};
        shop->requireAlliedReputation = {"Shop", "RequireAlliedReputation"};
        auto* border = engine::GameObject::Create("Border", &page->transform())->AddComponent<engine::Image>();
        border->SetEnabled(false);
        shop->borderSelection = border;
        button->panelMiddle = middle;
        // Queued before activation, one draw per station place, because the stock is drawn once
        // the page wakes.
        for (float draw : draws) engine::Random::ForceNext({draw});
        page->SetActive(true);
        Frames(2);
        return shop;
    }

    // Creates a chain of new objects, one below the other, and returns the deepest. It does not
    // look for existing children of the same name, and an empty list returns the top itself.
    static engine::GameObject* Nest(engine::GameObject* top, const std::vector<std::string>& names) {
        engine::GameObject* at = top;
        for (const std::string& name : names) at = engine::GameObject::Create(name, &at->transform());
        return at;
    }

    // Gives null both for an empty place and for an icon that carries no ship stats.
    BuyShipStats* CardIn(engine::GameObject* place) const {
        engine::GameObject* card = IconIn(*place);
        return card ? card->GetComponent<BuyShipStats>() : nullptr;
    }
    // Places count from 1, as in the object names and save keys, while the vectors count from 0.
    BuyShipStats* StationCard(int place) const { return CardIn(shop->spawnLocationBuild[place - 1].get()); }
    BuyShipStats* OwnCard(int n) const { return CardIn(shop->spawnLocationSell[n - 1].get()); }

    std::vector<std::string> StationCards() const {
        std::vector<std::string> names;
        for (int i = 1; i <= static_cast<int>(shop->spawnLocationBuild.size()); ++i)
            names.push_back(StationCard(i) ? StationCard(i)->gameObject().name() : "");
        return names;
    }

    // A fleet ship of that card's template in fleet slot n, with its fleet-slot key.
    ShipController* OwnShip(int n, const std::string& card) {
        ShipController* ship = FleetShip(n, {10.0f * static_cast<float>(n), 0.0f, 0.0f});
        // Ships bought in the shop carry the same suffix after the card's name.
        ship->gameObject().SetName(card + "(Clone)");
        // The page makes the player's cards from these keys, so a ship without its key would have
        // no card.
        Saves::allSaves.strings[FleetSlotKey(n)] = card;
        return ship;
    }

    // Selects a card and presses the one button that serves for both buying and selling; the click
    // on the card decides which. A sold card is gone after the frame, so the reference must not be
    // used again.
    void Press(BuyShipStats& card) {
        card.OnClickAShip();
        button->OnClickBuyShip();
        Frames(1);
    }

    bool ErrorShown(const std::string& text) const {
        // The text alone proves nothing, as the object may be hidden.
        return shop->errorMessage->gameObject().activeSelf() && shop->errorMessage->text == text;
    }

    StationSpawner* stationSpawner = nullptr;
    engine::GameObject* station = nullptr;
    ShipCommons* shop = nullptr;
    engine::GameObject* fleetPlaces = nullptr;
    BuyShipButton* button = nullptr;
};

using Names = std::vector<std::string>;

// ---- prices and the gate ------------------------------------------------------------------------

struct ShipPriceCase {
    // The class set on the ship itself, which may differ from the class of its card.
    int shipClassPlayer;
    int hangars;
    int listPrice;
};

class ShipPriceTable : public ShipShop, public ::testing::WithParamInterface<ShipPriceCase> {};

TEST_P(ShipPriceTable, ThePlayerClassAddsItsBonus) {
    // With the current scene's name saved, the page brings back the kept stock and does not draw a
    // new one, which pins the card under test.
    Saves::allSaves.strings["SceneNameShip"] = "Level 7";
    Saves::allSaves.shipShopPrefabs = {"Priced"};
    engine::GameObject* card = Card("Priced", 1);
    // The card stays class 1 while its ship changes class, so a price that followed the card's
    // class would fail every case but those of class 1.
    card->GetComponent<BuyShipStats>()->shipMainPrefab = ShipTemplate("Priced Ship", GetParam().shipClassPlayer, GetParam().hangars);
    MakeShipShop(1);
    ASSERT_NE(StationCard(1), nullptr);
    EXPECT_EQ(StationCard(1)->actualPrice, GetParam().listPrice);
    EXPECT_EQ(StationCard(1)->finalPrice, GetParam().listPrice);
}

// The bonuses come out as 3, 6, 16, 38 and 60 for classes 1 to 5, and 0 for class 0. Class 1 gives
// (550 + 10 × 30) × 10 + 1000 = 9500, and with two hangars (550 + 15 × 30) × 10 + 1000 = 11000.
INSTANTIATE_TEST_SUITE_P(Classes, ShipPriceTable,
                         ::testing::Values(ShipPriceCase{1, 0, 9500}, ShipPriceCase{2, 0, 10400},
                                           ShipPriceCase{3, 0, 13400}, ShipPriceCase{4, 0, 20000},
                                           ShipPriceCase{5, 0, 26600}, ShipPriceCase{0, 0, 8600},
                                           ShipPriceCase{1, 2, 11000}));

TEST_F(ShipShop, AnOwnShipIsWorthHalfAndIgnoresStanding) {
    SetReputation(Reputation::faction1Key, 100);
    OwnShip(1, "Class1");
    MakeShipShop();
    ASSERT_NE(OwnCard(1), nullptr);
    EXPECT_FALSE(OwnCard(1)->isBuying);
    EXPECT_EQ(OwnCard(1)->shipNumber, 1);
    // Half of the 9500 that a new class 1 ship costs; the best standing with the owner changes
    // nothing.
    EXPECT_EQ(OwnCard(1)->actualPrice, 4750);
    OwnCard(1)->OnClickAShip();
    EXPECT_EQ(shop->finalPriceText->text, "+4750");
    // A sale has no separate list price to show, so that text is hidden.
    EXPECT_FALSE(shop->actualPriceText->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(button->actualPrice, 4750.0f);
    EXPECT_FALSE(button->isBuying);
}

TEST_F(ShipShop, AStationCardShowsItsPricesAndArmsThePurchase) {
    SetReputation(Reputation::faction1Key, -100);
    Saves::allSaves.strings["SceneNameShip"] = "Level 7";
    Saves::allSaves.shipShopPrefabs = {"Class1"};
    MakeShipShop(1);
    StationCard(1)->OnClickAShip();
    EXPECT_EQ(shop->actualPriceText->text, "9500");
    // A standing of -100 adds a quarter: 9500 × 0.25 = 2375, for a final 11875, shown with a minus
    // because the player pays it.
    EXPECT_EQ(shop->discountText->text, "+2375");
    EXPECT_EQ(shop->discountText->color, Helper::enemyColor);
    EXPECT_EQ(shop->finalPriceText->text, "-11875");
    EXPECT_EQ(shop->shipNameText->text, "Class1 Class");
    EXPECT_EQ(shop->speedValueText->text, "2.5");
    EXPECT_EQ(shop->buyOrSellShipText->text, "Build ship");
    EXPECT_TRUE(button->isBuying);
    EXPECT_EQ(button->selectedShipMain.get(), StationCard(1)->shipMainPrefab.get());
    EXPECT_TRUE(shop->disableOnOpenSell->activeSelf());
}

struct GateCase {
    std::string what;
    // The class of the card, not the player class of the ship.
    int shipClass;
    char owner;  // '1', '2', 'P' or '-'
    int reputation;
    bool allowed;
};

class ClassGateTable : public ShipShop, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ClassGateTable, HigherClassesNeedStandingWithTheOwner) {
    const GateCase& c = GetParam();
    node->isFaction1Area = c.owner == '1';
    node->isFaction2Area = c.owner == '2';
    node->isPirateArea = c.owner == 'P';
    // All three standings get the same value, so only the owner flags decide which threshold
    // applies.
    for (const std::string& key : {Reputation::faction1Key, Reputation::faction2Key, Reputation::pirateKey})
        SetReputation(key, c.reputation);
    EXPECT_EQ(BuyShipStats::PassesClassGate(c.shipClass, node), c.allowed) << c.what;
}

// Classes 1 and 2 have no gate. Classes 3 and 4 need 25 with a faction but 50 with pirates, and
// class 5 needs 50 with either. The thresholds are inclusive, and without an owner the higher
// classes are refused even at 100.
INSTANTIATE_TEST_SUITE_P(
    Gate, ClassGateTable,
    ::testing::Values(GateCase{"class 1 at war", 1, '1', -100, true}, GateCase{"class 2 at war", 2, 'P', -100, true},
                      GateCase{"class 3, faction 1 at 24", 3, '1', 24, false},
                      GateCase{"class 3, faction 1 at 25", 3, '1', 25, true},
                      GateCase{"class 4, faction 2 at 25", 4, '2', 25, true},
                      GateCase{"class 3, pirates at 49", 3, 'P', 49, false},
                      GateCase{"class 3, pirates at 50", 3, 'P', 50, true},
                      GateCase{"class 5, faction 1 at 49", 5, '1', 49, false},
                      GateCase{"class 5, faction 1 at 50", 5, '1', 50, true},
                      GateCase{"class 5, pirates at 50", 5, 'P', 50, true},
                      GateCase{"class 3 where no one owns", 3, '-', 100, false},
                      GateCase{"class 5 where no one owns", 5, '-', 100, false}));

TEST_F(ShipShop, TheOwnersStandingOfEachFlagCounts) {
    node->isFaction1Area = true;
    node->isFaction2Area = true;
    SetReputation(Reputation::faction1Key, 0);
    SetReputation(Reputation::faction2Key, 30);
    // Faction 1 at 0 would refuse, but faction 2 at 30 is past 25, and one owner that allows it is
    // enough.
    EXPECT_TRUE(BuyShipStats::PassesClassGate(3, node));
    EXPECT_FALSE(BuyShipStats::PassesClassGate(3, nullptr));
}

TEST_F(ShipShop, ARefusedCardHidesTheButtonAndSaysWhy) {
    node->stationLevel = 4;
    Saves::allSaves.strings["SceneNameShip"] = "Level 7";
    Saves::allSaves.shipShopPrefabs = {"Class3", "Class5"};
    // 30 lies between the two thresholds: enough for class 3, too little for class 5.
    SetReputation(Reputation::faction1Key, 30);
    MakeShipShop(2);
    StationCard(1)->OnClickAShip();
    // Clicking the allowed card first shows that the refusal is what hides the button afterwards.
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_FALSE(shop->errorMessage->gameObject().activeSelf());
    StationCard(2)->OnClickAShip();
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_TRUE(ErrorShown("The station sells this class only to allies: raise your standing with its owner."));
}

TEST_F(ShipShop, ACardWithoutChildrenClosesTheInfo) {
    OwnShip(1, "Class1");
    MakeShipShop();
    OwnCard(1)->OnClickAShip();
    // The panel has to be open first, or its closing could not be seen.
    ASSERT_TRUE(shop->disableOnOpenSell->activeSelf());
    // Place 2 is free because only fleet slot 1 has a ship.
    engine::GameObject* bare = engine::GameObject::Create("Bare", &shop->spawnLocationSell[1]->transform());
    auto* stats = bare->AddComponent<BuyShipStats>();
    Frames(1);
    stats->OnClickAShip();
    EXPECT_FALSE(shop->disableOnOpenSell->activeSelf());
}

// ---- the station's cards ------------------------------------------------------------------------

TEST_F(ShipShop, AStationSellsItsOwnersClassesForItsLevel) {
    // Sets the level on the shared node and lists the classes on offer, in catalogue order.
    const auto classes = [&](int level) {
        node->stationLevel = level;
        std::vector<int> found;
        for (const BuyShipStats* card : ShipCommons::EligibleCards(*node)) found.push_back(card->shipClass);
        return found;
    };
    // The range moves up with the level: two classes at level 1, then three, with the lowest ones
    // dropping out from level 3. An unknown level such as 5 sells nothing.
    EXPECT_EQ(classes(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(classes(2), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(classes(3), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(classes(4), (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(classes(5).empty());
}

TEST_F(ShipShop, AFactionTwoStationOfLevelTwoOffersOnlyFactionTwoCards) {
    Card("F1 Only", 2, true, false);
    engine::GameObject* f2Card = Card("F2 Only", 2, false, true);
    // The node starts as a faction 1 area, so that flag must go, or the faction 1 cards would
    // count as well.
    node->isFaction1Area = false;
    node->isFaction2Area = true;
    node->stationLevel = 2;
    std::vector<std::string> names;
    for (const BuyShipStats* card : ShipCommons::EligibleCards(*node)) names.push_back(card->gameObject().name());
    EXPECT_EQ(names, (Names{"Class1", "Class2", "Class3", f2Card->name()}));
    node->isFaction2Area = false;
    EXPECT_TRUE(ShipCommons::EligibleCards(*node).empty()) << "no owner, no ships";
}

TEST_F(ShipShop, ANewShipStockIsDrawnForEveryPlaceAndSaved) {
    node->stationLevel = 2;  // classes 1 to 3
    // With three eligible cards a draw picks by its share of the list: 0.9 × 3 = 2.7 takes the
    // third, 0.5 × 3 = 1.5 the second and 0 the first. The same card may be drawn more than once.
    MakeShipShop(4, {0.0f, 0.9f, 0.5f, 0.0f});
    EXPECT_EQ(StationCards(), (Names{"Class1", "Class3", "Class2", "Class1"}));
    EXPECT_EQ(Saves::allSaves.shipShopPrefabs, (Names{"Class1", "Class3", "Class2", "Class1"}));
    // Saving the scene name along with the stock is what lets a later visit find these cards
    // again.
    EXPECT_EQ(Saves::GetString("SceneNameShip"), "Level 7");
    EXPECT_TRUE(std::filesystem::exists(dataDir / "SaveFiles" / "Auto Save.json"));
    EXPECT_TRUE(StationCard(1)->isBuying);
}

TEST_F(ShipShop, TheKeptShipStockReturnsInItsPlacesAndAnUnknownNameLeavesOnlyItsPlaceEmpty) {
    Saves::allSaves.strings["SceneNameShip"] = "Level 7";
    Saves::allSaves.shipShopPrefabs = {"Class2", "No Such Ship", "Class2", "Class1"};
    MakeShipShop();
    // The unknown name still takes up its place, so the cards after it do not move forward.
    EXPECT_EQ(StationCards(), (Names{"Class2", "", "Class2", "Class1"}));
    EXPECT_TRUE(log.ContainsError("ShipCommons: the kept ship stock names no card \"No Such Ship\""));
    // Nothing was drawn, so there is nothing new to save.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "SaveFiles" / "Auto Save.json"));
}

TEST_F(ShipShop, OwnShipCardsComeFromTheFleetSlotKeys) {
    OwnShip(1, "Class2");
    OwnShip(3, "Class1");
    MakeShipShop();
    ASSERT_NE(OwnCard(1), nullptr);
    EXPECT_EQ(OwnCard(1)->gameObject().name(), "Class2");
    EXPECT_EQ(OwnCard(2), nullptr);
    EXPECT_EQ(OwnCard(3)->shipNumber, 3);
    // Two own cards and four station cards can be selected; the empty fleet place adds none.
    EXPECT_EQ(shop->selectionPossibleObj.size(), 2u + 4u);
}

// ---- buying -------------------------------------------------------------------------------------

class ShipPurchase : public ShipShop {
protected:
    void SetUp() override {
        ShipShop::SetUp();
        Saves::allSaves.floats["Money"] = 50000.0f;
        Saves::allSaves.strings["SceneNameShip"] = "Level 7";
        // Only two names for four places; the tests buy from the first, a class 1 ship at 9500.
        Saves::allSaves.shipShopPrefabs = {"Class1", "Class2"};
    }
};

TEST_F(ShipPurchase, ABoughtShipTakesTheFirstFreeFleetPlaceAndTwoDefaultGuns) {
    // Slots 1 and 3 are taken, so the first free place is a gap in the middle and not the end of
    // the fleet.
    OwnShip(1, "Class2");
    OwnShip(3, "Class2");
    // Modules left for fleet slot 2 by a ship lost earlier.
    Saves::allSaves.strings["SlotShip2Slot3"] = "Missile1";
    Saves::allSaves.strings["SlotShip2Slot12"] = "Missile1";
    MakeShipShop();
    Press(*StationCard(1));

    EXPECT_EQ(Saves::GetString("SlotShip2Slot"), "Class1");
    // The two default guns go into slots 1 and 2, and the leftover modules must go, or the new
    // ship would inherit them.
    EXPECT_EQ(Saves::GetString("SlotShip2Slot1"), "Laser1");
    EXPECT_EQ(Saves::GetString("SlotShip2Slot2"), "Laser1");
    EXPECT_FALSE(Saves::allSaves.strings.contains("SlotShip2Slot3"));
    EXPECT_FALSE(Saves::allSaves.strings.contains("SlotShip2Slot12"));
    EXPECT_FLOAT_EQ(Money(), 50000.0f - 9500.0f);
    ASSERT_NE(OwnCard(2), nullptr);
    EXPECT_EQ(OwnCard(2)->gameObject().name(), "Class1");
    // The button keeps the fleet in static pointers, one per slot, beside the list of all ships.
    ShipController* bought = BuyShipButton::ship2SC.get();
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->shipNumber, 2);
    EXPECT_TRUE(bought->justBought);
    EXPECT_TRUE(bought->gameObject().activeSelf());
    EXPECT_EQ(bought->gameObject().name(), "Class1(Clone)");
    // The tolerance allows for some movement during the frame that Press runs.
    EXPECT_NEAR(bought->transform().position().x, 50.0f, 0.5f) << "made at the station";
    EXPECT_EQ(BuyShipButton::allSC.size(), 3u);
}

TEST_F(ShipPurchase, MoneyEqualToThePriceBuysAndLessIsRefused) {
    OwnShip(1, "Class2");
    MakeShipShop();
    // One credit below the price. The refused press must leave the shop usable, since the second
    // press buys the same card.
    Saves::allSaves.floats["Money"] = 9499.0f;
    Press(*StationCard(1));
    EXPECT_TRUE(ErrorShown("Not enough credits to build this ship."));
    EXPECT_EQ(OwnCard(2), nullptr);
    Saves::allSaves.floats["Money"] = 9500.0f;
    Press(*StationCard(1));
    EXPECT_NE(OwnCard(2), nullptr);
    EXPECT_FLOAT_EQ(Money(), 0.0f);
}

TEST_F(ShipPurchase, AFullFleetBuysNothing) {
    OwnShip(1, "Class2");
    OwnShip(2, "Class2");
    OwnShip(3, "Class2");
    // All three fleet places are taken before the page opens, and there is ample money, so only
    // the missing place can stop the purchase.
    MakeShipShop();
    Press(*StationCard(1));
    EXPECT_FLOAT_EQ(Money(), 50000.0f);
    EXPECT_FALSE(shop->errorMessage->gameObject().activeSelf()) << "the error sound alone";
    EXPECT_EQ(BuyShipButton::allSC.size(), 3u);
}

// ---- selling ------------------------------------------------------------------------------------

class ShipSale : public ShipShop {
protected:
    // The modules are put in the catalogue because a sale turns their saved names into icons in
    // cargo.
    void SetUp() override {
        ShipShop::SetUp();
        for (const char* module : {"Gun A", "Gun B", "Gun C"}) {
            engine::GameObject* icon = IconTemplate(BoosterModule(module, 0));
            Catalogue(icon);
        }
        // Two ships, since the last warship cannot be sold. The second is class 1 and sells for
        // 4750.
        first = OwnShip(1, "Class2");
        second = OwnShip(2, "Class1");
    }

    // Writes only the save key; no module object is put on the ship.
    void Fit(int ship, int slot, const std::string& module) {
        Saves::allSaves.strings["SlotShip" + std::to_string(ship) + "Slot" + std::to_string(slot)] = module;
    }

    ShipController* first = nullptr;
    ShipController* second = nullptr;
};

TEST_F(ShipSale, ASoldShipLeavesTheFleetAndItsModulesGoToCargo) {
    Fit(2, 1, "Gun A");
    Fit(2, 3, "Gun B");
    Fit(2, 10, "Gun C");
    // Free space has to be judged by the saves too: going by the icons shown, slot 1 would look
    // empty and this module would be overwritten.
    Saves::allSaves.strings["SlotCargoSlot1"] = "Gun A";  // a module kept in cargo, not yet shown
    ASSERT_NE(second->shipStats.get(), nullptr);
    // The ship's hull condition is saved under its stats key and must go with the ship.
    const std::string condition = "Hull" + second->shipStats->key;
    Saves::allSaves.floats[condition] = 300.0f;
    MakeShipShop();
    // 5000 less the ship's 1200 leaves the 3800 checked below.
    ShipSpawner::playerStrenght = 5000.0f;
    second->totalValue = 1200.0f;
    const float money = Money();
    Press(*OwnCard(2));

    EXPECT_FLOAT_EQ(Money(), money + 4750.0f);
    EXPECT_FALSE(Saves::allSaves.strings.contains("SlotShip2Slot"));
    for (int slot : {1, 3, 10}) EXPECT_FALSE(Saves::allSaves.strings.contains("SlotShip2Slot" + std::to_string(slot)));
    // The module already in cargo stays in slot 1, and the ship's three follow into the free slots
    // in the order of their ship slots.
    EXPECT_EQ((Names{Cargo(1), Cargo(2), Cargo(3), Cargo(4)}), (Names{"Gun A", "Gun A", "Gun B", "Gun C"}));
    EXPECT_EQ(OwnCard(2), nullptr);
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_FALSE(BuyShipButton::ship2SC);
    EXPECT_EQ(BuyShipButton::allSC.size(), 1u);
    EXPECT_FALSE(selection->isShip2Selected);
    EXPECT_FALSE(Saves::allSaves.floats.contains(condition));
    EXPECT_FLOAT_EQ(ShipSpawner::playerStrenght, 3800.0f) << "its value leaves the fleet's strength";
    EXPECT_FALSE(shop->borderSelection->enabled());
    EXPECT_FALSE(shop->disableOnOpenSell->activeSelf());
    // The cargo shows the moved modules at once.
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_NE(IconIn(cargo->transform().GetChild(slot - 1)->gameObject()), nullptr) << "cargo slot " << slot;
}

TEST_F(ShipSale, AShipBoughtAndSoldWithinOnePauseLeavesTheStrengthAsItWas) {
    Saves::allSaves.floats["Money"] = 50000.0f;
    Saves::allSaves.strings["SceneNameShip"] = "Level 7";
    Saves::allSaves.shipShopPrefabs = {"Class1"};
    MakeShipShop(1);
    // Game time stands still, so the ship is sold before any time has passed for it, and its value
    // must not be taken off if it was never added.
    engine::Time::SetTimeScale(0.0f);
    const float strength = ShipSpawner::playerStrenght;
    Press(*StationCard(1));
    // Slots 1 and 2 belong to the fixture's ships, so the new one lands in 3.
    ASSERT_NE(OwnCard(3), nullptr);
    Press(*OwnCard(3));
    EXPECT_FALSE(BuyShipButton::ship3SC);
    EXPECT_FLOAT_EQ(ShipSpawner::playerStrenght, strength);
}

TEST_F(ShipSale, TooLittleCargoSpaceRefusesTheSaleAndMovesNothing) {
    Fit(2, 1, "Gun A");
    Fit(2, 2, "Gun B");
    Fit(2, 4, "Gun C");
    // With slots 2 and 4 taken, the four-slot hold has two free places for three modules. The sale
    // is refused as a whole; moving the two that fit would split the ship's equipment.
    Saves::allSaves.strings["SlotCargoSlot2"] = "Gun A";
    Saves::allSaves.strings["SlotCargoSlot4"] = "Gun A";
    MakeShipShop();
    const float money = Money();
    Press(*OwnCard(2));
    EXPECT_TRUE(ErrorShown("Not enough cargo space for the modules of this ship."));
    EXPECT_EQ(button->numberOfPlayerComponents, 3);
    EXPECT_EQ(button->numberOfAvailableSpace, 2);
    EXPECT_FLOAT_EQ(Money(), money);
    // The module in the highest slot is still on the ship, as is the ship itself.
    EXPECT_EQ(Saves::GetString("SlotShip2Slot4"), "Gun C");
    EXPECT_TRUE(second->gameObject().activeSelf());
}

TEST_F(ShipSale, AShipWithoutModulesSellsWithAFullHold) {
    // No slot is free, but no module needs one, so zero against zero must pass.
    for (int slot = 1; slot <= 4; ++slot) Saves::allSaves.strings["SlotCargoSlot" + std::to_string(slot)] = "Gun A";
    MakeShipShop();
    Press(*OwnCard(1));
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(Saves::allSaves.strings.contains("SlotShip1Slot"));
}

TEST_F(ShipSale, TheLastWarshipIsNeverSoldEvenWithTheFreighterFlying) {
    MakeShipShop();
    Press(*OwnCard(1));
    // Only the second warship is left now, which the rest of the test relies on.
    ASSERT_FALSE(first->gameObject().activeSelf());
    ShipController* freighter = MakeShip();
    BuyShipButton::ship4SC = freighter;
    // The list of all ships now holds two entries, so a check on its size alone would allow the
    // sale; the freighter in the fourth pointer must not count as a warship.
    BuyShipButton::allSC.emplace_back(freighter);
    const float money = Money();
    Press(*OwnCard(2));
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Money(), money);
    EXPECT_EQ(Saves::GetString("SlotShip2Slot"), "Class1");
}

TEST_F(ShipSale, AShipLostInTheSectorIsNotPaidFor) {
    MakeShipShop();
    // Clears the pointer but leaves the card on the page, as when the ship is lost while its card
    // still shows.
    BuyShipButton::ship2SC.reset();
    const float money = Money();
    // Keeps two warships in the fleet, so the rule about the last warship cannot be what refuses
    // the sale.
    OwnShip(3, "Class1");
    Press(*OwnCard(2));
    EXPECT_FLOAT_EQ(Money(), money);
}

}  // namespace
}  // namespace fleet::testing
