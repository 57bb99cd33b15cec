// The station's module stock: tiers by station level, the owner's fighter modules in the pools, a
// new stock drawn, ordered and saved, a kept stock laid out again; and the action button buying
// into cargo and selling from it, with its refusals in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/outfitting/ShopComponentSpawner.h"
#include "game/outfitting/Slots.h"
#include "tests/outfitting/OutfittingFixture.h"

namespace fleet::testing {
namespace {

// One draw: the station's level, the random value v between 0 and 1, and the tier it must give.
struct TierCase {
    int stationLevel;
    float v;
    int tier;
};

// Needs no sector fixture, since TierOfDraw is static and depends on its two arguments.
class TierOfDrawTable : public ::testing::TestWithParam<TierCase> {};

TEST_P(TierOfDrawTable, TheStationLevelWeighsTheTiers) {
    EXPECT_EQ(ShopComponentSpawner::TierOfDraw(GetParam().stationLevel, GetParam().v), GetParam().tier)
        << "level " << GetParam().stationLevel << ", v " << GetParam().v;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TierOfDrawTable,
    ::testing::Values(TierCase{1, 0.0f, 1}, TierCase{1, 0.6f, 1}, TierCase{1, 0.61f, 2}, TierCase{1, 0.9f, 2},
                      TierCase{1, 0.91f, 3}, TierCase{1, 1.0f, 3}, TierCase{2, 0.5f, 1}, TierCase{2, 0.51f, 2},
                      TierCase{2, 0.8f, 2}, TierCase{2, 0.81f, 3}, TierCase{3, 0.1f, 1}, TierCase{3, 0.11f, 2},
                      TierCase{3, 0.4f, 2}, TierCase{3, 0.41f, 3}, TierCase{3, 0.8f, 3}, TierCase{3, 0.81f, 4},
                      TierCase{4, 0.0f, 2}, TierCase{4, 0.2f, 2}, TierCase{4, 0.21f, 3}, TierCase{4, 0.7f, 3},
                      TierCase{4, 0.71f, 4}, TierCase{7, 0.0f, 2}, TierCase{0, 1.0f, 4}));

// Fills the catalogue with two shield boosters per tier, T1A to T4B, and gives both factions a
// fighter module for tiers 1 to 3. The names are what the tests compare, so they encode tier and
// letter.
class ModuleStock : public OutfittingTest {
protected:
    void SetUp() override {
        OutfittingTest::SetUp();
        // The auto save is written into this folder, and AutoSaveWritten looks for it there.
        std::filesystem::create_directories(dataDir / "SaveFiles");
        for (int tier = 1; tier <= 4; ++tier)
            for (const char* letter : {"A", "B"}) {
                engine::GameObject* icon = IconTemplate(BoosterModule("T" + std::to_string(tier) + letter, 0), tier);
                Tier(tier).emplace_back(icon);
                // The same icon goes into its tier's pool, from which new stock is drawn, and into
                // the list of all modules, by which stored names are found again.
                catalogue->inventoryNShopModulePrefabs.emplace_back(icon);
            }
        for (int tier = 1; tier <= 3; ++tier) {
            // Fighter icons are put on the anchor only, not in the catalogue, so they reach a
            // stock through the owner's flags.
            F1Modules(tier) = IconTemplate(FighterModule("F1 Wing" + std::to_string(tier)), tier);
            F2Modules(tier) = IconTemplate(FighterModule("F2 Wing" + std::to_string(tier)), tier);
        }
    }

    // Returns a reference, as SetUp appends to the pool through it. Tier 4 is the default case.
    DoNotDestroy::Templates& Tier(int tier) {
        switch (tier) {
            case 1: return catalogue->inventoryNShopModules1;
            case 2: return catalogue->inventoryNShopModules2;
            case 3: return catalogue->inventoryNShopModules3;
            default: return catalogue->inventoryNShopModules4;
        }
    }

    // Every tier other than 1 and 2 gives the third field; callers pass 1 to 3.
    engine::Handle<engine::GameObject>& F1Modules(int tier) {
        return tier == 1 ? anchor->f1FighterModules1 : tier == 2 ? anchor->f1FighterModules2 : anchor->f1FighterModules3;
    }
    engine::Handle<engine::GameObject>& F2Modules(int tier) {
        return tier == 1 ? anchor->f2FighterModules1 : tier == 2 ? anchor->f2FighterModules2 : anchor->f2FighterModules3;
    }

    static std::vector<std::string> NamesOf(const DoNotDestroy::Templates& pool) {
        std::vector<std::string> names;
        for (const auto& t : pool) names.push_back(t->name());
        return names;
    }

    // The stock's page: 29 places, one a column apart, and the stock component beside them, which
    // starts with the forced draws given.
    ShopComponentSpawner* MakeStock(const std::vector<float>& draws = {}) {
        // Comes first because it creates the panel that the places and the stock hang under.
        BuildModuleShop();
        engine::GameObject* places = engine::GameObject::Create("Places", &panel->transform());
        // 29 is the largest stock that can be drawn, so each module has a place. Place i + 1 sits
        // at x = 10 × i, which lets tests tell the place from the position.
        for (int i = 0; i < 29; ++i)
            engine::GameObject::Create("Place " + std::to_string(i + 1), &places->transform())
                ->transform()
                .SetLocalPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
        engine::GameObject* stockObject = engine::GameObject::Create("Stock", &panel->transform());
        // Inactive while the component is added, so it does not start before it has its places and
        // the forced draws are queued.
        stockObject->SetActive(false);
        stock = stockObject->AddComponent<ShopComponentSpawner>();
        stock->spawnSlotsParent = places;
        // Queued one at a time and used in this order. With no draws given the stock is random.
        for (float draw : draws) engine::Random::ForceNext({draw});
        stockObject->SetActive(true);
        Frames(1);
        return stock;
    }

    std::vector<std::string> StockShown() const {
        std::vector<std::string> names;
        // A bought icon can still be listed as a child while it is being destroyed, so it is left
        // out here.
        for (const auto& icon : stock->gameObject().childObjects())
            if (!icon->isBeingDestroyed()) names.push_back(icon->name());
        return names;
    }

    bool AutoSaveWritten() const { return std::filesystem::exists(dataDir / "SaveFiles" / "Auto Save.json"); }

    // Gives the first icon of that name, or null when there is none; a stock may hold the same
    // module several times.
    ComponentStats* StockIcon(const std::string& name) const {
        for (const auto& icon : stock->gameObject().childObjects())
            if (icon->name() == name) return icon->GetComponent<ComponentStats>();
        return nullptr;
    }

    ShopComponentSpawner* stock = nullptr;
};

using Names = std::vector<std::string>;

// Pool index is tier - 1. A faction's station adds its own fighter module, a pirate station adds
// both factions', and a station without an owner adds none. Tier 4 gets none in any case.
TEST_F(ModuleStock, TheOwnersFighterModulesJoinTiersOneToThree) {
    ShopComponentSpawner::TierPools pools = ShopComponentSpawner::BuildPools(*node);
    EXPECT_EQ(NamesOf(pools[0]), (Names{"T1A", "T1B", "F1 Wing1"}));
    EXPECT_EQ(NamesOf(pools[2]), (Names{"T3A", "T3B", "F1 Wing3"}));
    EXPECT_EQ(NamesOf(pools[3]), (Names{"T4A", "T4B"}));

    node->isFaction1Area = false;
    node->isFaction2Area = true;
    EXPECT_EQ(NamesOf(ShopComponentSpawner::BuildPools(*node)[1]), (Names{"T2A", "T2B", "F2 Wing2"}));

    node->isFaction2Area = false;
    node->isPirateArea = true;
    EXPECT_EQ(NamesOf(ShopComponentSpawner::BuildPools(*node)[0]), (Names{"T1A", "T1B", "F1 Wing1", "F2 Wing1"}));

    node->isPirateArea = false;
    EXPECT_EQ(NamesOf(ShopComponentSpawner::BuildPools(*node)[0]), (Names{"T1A", "T1B"}));
}

TEST_F(ModuleStock, ANewStockIsDrawnOrderedByTierAndSaved) {
    // Level 3 is the level at which all four tiers can be drawn.
    node->stationLevel = 3;
    // 15 draws: v then an index into the tier's pool (0.9 takes the last entry).
    std::vector<float> draws = {0.0f};
    // By the bounds of level 3 these give T4A, F1 Wing1, T3A, T2A and T1A. The 0.9 index falls on
    // the third of three entries in tier 1, where the owner's fighter module was appended.
    const std::vector<std::pair<float, float>> picks = {{0.9f, 0.0f}, {0.05f, 0.9f}, {0.5f, 0.0f}, {0.3f, 0.0f},
                                                        {0.05f, 0.0f}};
    // Five picks three times make 15 modules, matching the leading 0.0, which draws the smallest
    // count. That is 31 forced values in all.
    for (int i = 0; i < 3; ++i)
        for (const auto& [v, index] : picks) draws.insert(draws.end(), {v, index});
    MakeStock(draws);

    // Sorting goes by tier alone and keeps the order of drawing within a tier, which is why F1
    // Wing1 and T1A alternate.
    const Names expected = {"F1 Wing1", "T1A", "F1 Wing1", "T1A", "F1 Wing1", "T1A", "T2A", "T2A", "T2A",
                            "T3A",      "T3A", "T3A",      "T4A", "T4A",      "T4A"};
    EXPECT_EQ(StockShown(), expected);
    EXPECT_EQ(Saves::allSaves.shopModules, expected);
    // The scene is stored with the stock, and a later visit compares it to decide between keeping
    // and drawing.
    EXPECT_EQ(Saves::GetString("SceneName"), "Level 7");
    EXPECT_TRUE(AutoSaveWritten());
    for (const auto& icon : stock->gameObject().childObjects())
        EXPECT_TRUE(icon->GetComponent<ComponentStats>()->isBuying) << "a shop icon at full price";
    // The fifth icon stands on the fifth place, 10 × 4.
    EXPECT_FLOAT_EQ(stock->gameObject().childObjects()[4]->transform().localPosition().x, 40.0f);
}

TEST_F(ModuleStock, AStockHoldsFifteenToTwentyNineModules) {
    // Only the count is forced, to its upper end; the modules themselves are random. The lower
    // end, 15, is checked in AStockDrawnElsewhereIsForgotten.
    MakeStock({1.0f});
    EXPECT_EQ(StockShown().size(), 29u);
}

TEST_F(ModuleStock, AStationOfLevelOneNeverOffersTierFour) {
    for (int i = 0; i < 10; ++i) {
        // Without this, every round after the first would find its own scene stored and lay out
        // the same stock again.
        Saves::allSaves.strings.erase("SceneName");
        MakeStock();
        for (const std::string& name : StockShown()) EXPECT_NE(name.substr(0, 2), "T4");
        stock->gameObject().SetActive(false);
        engine::Destroy(&panel->gameObject());
        // Panel() returns the old page as long as this is set, so it has to be cleared before the
        // next MakeStock.
        panel = nullptr;
        Frames(1);
    }
}

TEST_F(ModuleStock, TheKeptStockIsLaidOutAgainUnchangedAndUnsaved) {
    Saves::allSaves.strings["SceneName"] = "Level 7";
    // F1 Wing3 is not in the catalogue's list of modules, so the lookup has to find fighter
    // modules as well.
    Saves::allSaves.shopModules = {"T2B", "Lost Module", "F1 Wing3", "T1A"};
    MakeStock();
    EXPECT_EQ(StockShown(), (Names{"T2B", "F1 Wing3", "T1A"}));
    // Each module keeps its own place; the one the catalogue lacks leaves its place empty.
    EXPECT_FLOAT_EQ(StockIcon("F1 Wing3")->transform().localPosition().x, 20.0f);
    EXPECT_TRUE(log.ContainsError("ShopComponentSpawner: the kept stock names no module \"Lost Module\""));
    EXPECT_FALSE(AutoSaveWritten());
    // The unknown name stays in the save, as laying out a kept stock does not rewrite it.
    EXPECT_EQ(Saves::allSaves.shopModules.size(), 4u);
}

TEST_F(ModuleStock, AStockDrawnElsewhereIsForgotten) {
    // The running scene is Level 7, so the stored stock does not belong to this station.
    Saves::allSaves.strings["SceneName"] = "Level 3";
    Saves::allSaves.shopModules = {"T2B"};
    MakeStock({0.0f});
    EXPECT_EQ(StockShown().size(), 15u);
    EXPECT_EQ(Saves::GetString("SceneName"), "Level 7");
}

TEST_F(ModuleStock, ComingBackShowsTheSameStockWithoutWhatWasBoughtBeforeTheSave) {
    MakeStock();
    const Names drawn = StockShown();
    // What an auto save keeps: the icons left on the page, closed up.
    Saves::allSaves.shopModules.erase(Saves::allSaves.shopModules.begin() + 2);
    engine::Destroy(&panel->gameObject());
    panel = nullptr;
    Frames(1);
    MakeStock();
    Names expected = drawn;
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(StockShown(), expected);
}

// ---- buying and selling -------------------------------------------------------------------------

class ModuleTrade : public ModuleStock {
protected:
    void SetUp() override {
        ModuleStock::SetUp();
        // Matching scene and stored names give a fixed stock of two, with no draw involved.
        Saves::allSaves.strings["SceneName"] = "Level 7";
        Saves::allSaves.shopModules = {"T1A", "T2A"};
        MakeStock();
    }

    // Presses the stock icon and the action button.
    void Buy(const std::string& name) {
        ComponentStats* icon = StockIcon(name);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(icon, nullptr) << name;
        icon->OnClickComponent();
        buyButton->OnClickBuyWeapon();
        Frames(1);
    }

    // Slots count from 1, children from 0. Null means that the slot shows no icon, even if the
    // save names a module for it.
    ComponentStats* CargoIcon(int slot) const {
        engine::GameObject* slotObject = &cargo->transform().GetChild(slot - 1)->gameObject();
        engine::GameObject* icon = IconIn(*slotObject);
        return icon ? icon->GetComponent<ComponentStats>() : nullptr;
    }

    void Sell(int slot) {
        ComponentStats* icon = CargoIcon(slot);
        ASSERT_NE(icon, nullptr) << "cargo slot " << slot;
        icon->OnClickComponent();
        buyButton->OnClickBuyWeapon();
        Frames(1);
    }

    // The text alone is not enough, since it may still be there after the message was hidden.
    bool Refused(const std::string& message) const {
        return buyButton->errorMessage->gameObject().activeSelf() && buyButton->errorMessage->text == message;
    }
};

TEST_F(ModuleTrade, BuyingPutsTheModuleIntoTheFirstEmptyCargoSlotAndPays) {
    const int price = StockIcon("T1A")->finalPrice;  // shield booster tier 1: 300
    Buy("T1A");
    EXPECT_EQ(Cargo(1), "T1A");
    EXPECT_EQ(StockShown(), (Names{"T2A"}));
    EXPECT_FLOAT_EQ(Money(), 10000.0f - static_cast<float>(price));
    EXPECT_TRUE(buyButton->loadoutRedDot->activeSelf());
    EXPECT_FALSE(info->activeSelf());
    ASSERT_NE(CargoIcon(1), nullptr);
    // The icon in cargo is an owned one, so pressing the button now sells it at half price.
    EXPECT_FALSE(CargoIcon(1)->isBuying);
    EXPECT_EQ(CargoIcon(1)->gameObject().name(), "T1A");
}

TEST_F(ModuleTrade, MoneyEqualToThePriceBuys) {
    Saves::allSaves.floats["Money"] = static_cast<float>(StockIcon("T2A")->finalPrice);
    Buy("T2A");
    EXPECT_EQ(Cargo(1), "T2A");
    EXPECT_FLOAT_EQ(Money(), 0.0f);
}

TEST_F(ModuleTrade, TooLittleMoneyIsRefusedBeforeAFullHold) {
    Saves::allSaves.floats["Money"] = 10.0f;
    // Fills all three slots, so that both refusals apply and the message shows which is checked
    // first.
    for (int slot = 1; slot <= 3; ++slot) Saves::allSaves.strings["SlotCargoSlot" + std::to_string(slot)] = "T4B";
    Buy("T1A");
    EXPECT_TRUE(Refused("Not enough credits to buy this module."));
    EXPECT_FLOAT_EQ(Money(), 10.0f);
    EXPECT_EQ(StockShown().size(), 2u);
}

TEST_F(ModuleTrade, AFullHoldIsRefusedAndNothingIsPaid) {
    for (int slot = 1; slot <= 3; ++slot) Saves::allSaves.strings["SlotCargoSlot" + std::to_string(slot)] = "T4B";
    Buy("T1A");
    EXPECT_TRUE(Refused("The cargo hold is full."));
    EXPECT_FLOAT_EQ(Money(), 10000.0f);
    RunRealSeconds(3.5);
    EXPECT_FALSE(buyButton->errorMessage->gameObject().activeSelf()) << "the refusal fades";
}

TEST_F(ModuleTrade, ACargoSlotWhoseModuleIsStoredButNotShownIsNotWrittenOver) {
    // Written after the page was built, so slot 1 shows no icon although the save has a module
    // there. Free slots must be judged by the save.
    Saves::allSaves.strings["SlotCargoSlot1"] = "T4B";
    Buy("T1A");
    EXPECT_EQ(Cargo(1), "T4B");
    EXPECT_EQ(Cargo(2), "T1A");
}

TEST_F(ModuleTrade, SellingPaysTheOwnedHalfWithoutDiscount) {
    SetReputation("ReputationFaction1", 100);
    Buy("T2A");  // shield booster tier 2: 400, owned 200
    const float before = Money();
    // Owned value is 400 / 2 = 200. With the discount of a quarter that this standing gives, it
    // would be 150.
    Sell(1);
    EXPECT_FLOAT_EQ(Money(), before + 200.0f);
    EXPECT_EQ(Cargo(1), "");
    EXPECT_EQ(CargoIcon(1), nullptr);
    EXPECT_FALSE(info->activeSelf());
}

TEST_F(ModuleTrade, SellingPaysEvenWhenTheKeyIsAlreadyGoneButNeverTwice) {
    Buy("T1A");
    ComponentStats* icon = CargoIcon(1);
    icon->OnClickComponent();
    Saves::allSaves.strings.erase("SlotCargoSlot1");
    const float before = Money();
    buyButton->OnClickBuyWeapon();
    EXPECT_FLOAT_EQ(Money(), before + 150.0f);
    // Pressed again before a frame has run, when the sold icon may not be gone yet. The payment of
    // 300 / 2 = 150 must not be repeated.
    buyButton->OnClickBuyWeapon();
    Frames(1);
    EXPECT_FLOAT_EQ(Money(), before + 150.0f);
}

}  // namespace
}  // namespace fleet::testing
