// The module info panel: which stat rows a press shows, the notes and the action button by page,
// kind and research, the price texts, the double press in real time, and the selection pulse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "game/combat/FighterSpawner.h"
#include "game/state/Helper.h"
#include "game/state/Reputation.h"
#include "tests/outfitting/OutfittingFixture.h"

namespace fleet::testing {
namespace {

// Presses module icons and reads back what the info panel and its buy button then show. SetUp
// builds the shop on top of the outfitting fixture, so tests start with the panel in place and
// only make a module, wrap it in an icon and press it. The helpers below turn the panel's objects
// into plain values to compare, and the derived fixtures add case tables or the double-press
// setup.
class ModuleInfoPanel : public OutfittingTest {
protected:
    void SetUp() override {
        OutfittingTest::SetUp();
        BuildModuleShop();
    }

    // The names of the rows a press on the icon shows.
    std::vector<std::string> RowsShown(ComponentStats& icon) {
        // Calls the click handler directly, so the double-press timing has no part in which rows
        // appear.
        icon.OnClickComponent();
        std::vector<std::string> shown;
        for (const auto& child : info->childObjects())
            if (child->transform().Find("Slider") && child->activeSelf()) shown.push_back(child->name());
        return shown;
    }

    static float SliderOf(const ComponentCommons::Bar& slider) { return slider->value(); }

    // These three read the object's own active flag, so a hidden parent would not change the
    // answer.
    bool ButtonShown() const { return buyButton->gameObject().activeSelf(); }
    bool HangarNote() const { return panel->youDontHaveAShipWithHangar->activeSelf(); }
    bool ResearchNote() const { return panel->completeRelevantResearchFirst->activeSelf(); }

    // With the default arguments energy is the only damage the gun deals. Tests pass the other two
    // to check how they combine with the drain.
    engine::GameObject* EnergyGun(int hullDamage = 0, int shieldDamage = 0) {
        GunDesign design;
        design.energyDamage = 2;
        design.energyPerShot = 1;
        design.hullDamage = hullDamage;
        design.shieldDamage = shieldDamage;
        return GunModule("Ion Gun", design);
    }
};

using Rows = std::vector<std::string>;

TEST_F(ModuleInfoPanel, ARowShowsExactlyWhenItsValueIsNotZero) {
    // Hull and shield damage are both zero here, so neither row is listed.
    EXPECT_EQ(RowsShown(*ShopIcon(EnergyGun())), (Rows{"Energy Damage", "Speed", "Range", "Recharge Time", "Energy Usage"}));
    // A gun that drains energy shows no hull damage, even with hull damage in its data.
    EXPECT_EQ(RowsShown(*ShopIcon(EnergyGun(5, 1))),
              (Rows{"Energy Damage", "Shield Damage", "Speed", "Range", "Recharge Time", "Energy Usage"}));
    EXPECT_EQ(RowsShown(*ShopIcon(MissileModule("Missile", {}))),
              (Rows{"Hull Damage", "Missile Hull", "Speed", "Rotation Speed", "Range", "Recharge Time", "Energy Usage"}));
    EXPECT_EQ(RowsShown(*ShopIcon(FighterModule("Wing"))),
              (Rows{"Speed", "Ship Hull", "Rotation Speed", "Max Ships", "Build Time"}));
    // A module with one stat shows one row, which also proves that rows left on by the wing
    // pressed just before are switched off.
    EXPECT_EQ(RowsShown(*ShopIcon(UpgradeModule("Accelerator", 4))), (Rows{"Hangar Bay Acc"}));
    EXPECT_EQ(RowsShown(*ShopIcon(BoosterModule("Booster", 0))), (Rows{"Shield Boost"}));
    EXPECT_EQ(RowsShown(*ShopIcon(RepairModule("Welder", false, 8, 20, 0, 1.0f, 2.0f))),
              (Rows{"Range", "Hull Repair", "Recharge Time"}));
}

// The tenfold scaling applies to the slider only: 0.5 damage fills it to 5 while the text still
// reads 0.5. Damage of 3 is shown unscaled, so the switch lies somewhere between the two values.
TEST_F(ModuleInfoPanel, SlidersShowTheValuesAndSmallMissileDamageTenfold) {
    BeamDesign weak;
    weak.hullDamage = 0.5f;
    ShopIcon(BeamModule("Weak", weak))->OnClickComponent();
    EXPECT_FLOAT_EQ(SliderOf(panel->missileHullDamageSlider), 5.0f);
    EXPECT_EQ(panel->missileHullDamageTxt->transform().Find("Value")->gameObject().GetComponent<engine::Text>()->text,
              "0.5");
    BeamDesign strong;
    strong.hullDamage = 3.0f;
    ShopIcon(BeamModule("Strong", strong))->OnClickComponent();
    EXPECT_FLOAT_EQ(SliderOf(panel->missileHullDamageSlider), 3.0f);
    EXPECT_FLOAT_EQ(SliderOf(panel->rangeSlider), 40.0f);
}

TEST_F(ModuleInfoPanel, OpeningThePageHidesTheInfoUntilAPress) {
    EXPECT_FALSE(info->activeSelf());
    ComponentStats* icon = ShopIcon(EnergyGun());
    icon->OnClickComponent();
    EXPECT_TRUE(info->activeSelf());
    // Switching the panel off and on stands in for leaving the page and opening it again; the info
    // shown by the earlier press must not survive that.
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    EXPECT_FALSE(info->activeSelf());
}

// The first four fields after the label are inputs to the press, the last three are what the panel
// must show for them.
struct NoteCase {
    std::string what;
    bool fighterModule;
    int tier;
    bool researched;
    bool hangar;
    bool buttonShown;
    bool hangarNote;
    bool researchNote;
};

class ModuleNotesTable : public ModuleInfoPanel, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(ModuleNotesTable, TheActionButtonNeedsResearchAndForHangarModulesAHangar) {
    const NoteCase& c = GetParam();
    // The flag is written only for researched cases; the others rely on a missing key reading as
    // not researched.
    if (c.researched) Saves::allSaves.bools["WingUnlocked"] = true;
    // This is static state, so every case sets it, true or false, rather than inheriting it from
    // an earlier test.
    FighterSpawner::isPlayerHaveFighterSlot = c.hangar;
    engine::GameObject* module = c.fighterModule ? FighterModule("Wing") : EnergyGun();
    ComponentStats* icon = Icon(IconTemplate(module, c.tier, "WingUnlocked"));
    icon->OnClickComponent();
    EXPECT_EQ(ButtonShown(), c.buttonShown) << c.what;
    EXPECT_EQ(HangarNote(), c.hangarNote) << c.what;
    EXPECT_EQ(ResearchNote(), c.researchNote) << c.what;
}

// Guns ignore the hangar flag, and a tier-1 module needs no research. The two notes are
// independent: the last case fails both conditions and shows both at once.
INSTANTIATE_TEST_SUITE_P(
    ShopIcons, ModuleNotesTable,
    ::testing::Values(NoteCase{"researched gun", false, 2, true, false, true, false, false},
                      NoteCase{"gun not researched", false, 2, false, true, false, false, true},
                      NoteCase{"tier-1 gun", false, 1, false, false, true, false, false},
                      NoteCase{"fighter module without a hangar", true, 2, true, false, false, true, false},
                      NoteCase{"fighter module with a hangar", true, 2, true, true, true, false, false},
                      NoteCase{"fighter module neither researched nor housed", true, 2, false, false, false, true,
                               true}));

// The same fighter module in the shop, with no hangar and no research, would hide the button and
// show both notes. Owned, it can be sold regardless, and only the credited price is displayed.
TEST_F(ModuleInfoPanel, AnOwnedModuleAlwaysShowsTheButtonToSellAndNoNote) {
    FighterSpawner::isPlayerHaveFighterSlot = false;
    ComponentStats* owned = Icon(IconTemplate(FighterModule("Wing"), 3, "WingUnlocked"), false,
                                 &cargo->transform().GetChild(0)->gameObject());
    owned->OnClickComponent();
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(HangarNote());
    EXPECT_FALSE(ResearchNote());
    EXPECT_FALSE(buyButton->isBuying);
    // The button must remember the cargo cell that holds the icon, not just the icon.
    EXPECT_EQ(buyButton->parentObject.get(), &cargo->transform().GetChild(0)->gameObject());
    EXPECT_EQ(panel->finalPriceText->text, "+" + std::to_string(owned->actualPrice));
    EXPECT_EQ(panel->finalPriceText->color, Helper::allyColor);
    EXPECT_FALSE(panel->actualPriceText->gameObject().activeSelf());
    EXPECT_FALSE(panel->discountText->gameObject().activeSelf());
}

struct PriceTextCase {
    int reputation;
    std::string discount;
    engine::Color discountColor;
    std::string finalPrice;
};

class ShopPriceTexts : public ModuleInfoPanel, public ::testing::WithParamInterface<PriceTextCase> {};

TEST_P(ShopPriceTexts, TheDiscountReadsAsASavingOrASurcharge) {
    // Reputation is set before the icon exists, so the price is right whether it is worked out on
    // creation or on the press.
    SetReputation(Reputation::faction1Key, GetParam().reputation);
    ComponentStats* icon = ShopIcon(EnergyGun(), 2);
    icon->OnClickComponent();
    EXPECT_EQ(panel->actualPriceText->text, "700");
    EXPECT_EQ(panel->actualPriceText->color, Helper::enemyColor);
    EXPECT_EQ(panel->discountText->text, GetParam().discount);
    EXPECT_EQ(panel->discountText->color, GetParam().discountColor);
    EXPECT_EQ(panel->finalPriceText->text, GetParam().finalPrice);
    EXPECT_TRUE(buyButton->isBuying);
    EXPECT_EQ(buyButton->selectedComponentBuy.get(), &icon->gameObject());
    EXPECT_EQ(buyButton->finalPrice, static_cast<float>(icon->finalPrice));
}

// The base price is 700. At reputation 50 the saving is 87, the fraction of 87.5 being dropped,
// which leaves 613; at -100 a surcharge of 175 gives 875. Zero counts as a surcharge, hence "+0"
// in the enemy colour. The minus on the final price marks money spent.
INSTANTIATE_TEST_SUITE_P(Reputations, ShopPriceTexts,
                         ::testing::Values(PriceTextCase{50, "-87", Helper::allyColor, "-613"},
                                           PriceTextCase{0, "+0", Helper::enemyColor, "-700"},
                                           PriceTextCase{-100, "+175", Helper::enemyColor, "-875"}));

class DoublePress : public ModuleInfoPanel {
protected:
    void SetUp() override {
        ModuleInfoPanel::SetUp();
        buyButton->DoubleClickToBuySell(true);
        // Tier 1 keeps research out of these tests. The same template goes into the catalogue and
        // onto the icon.
        engine::GameObject* gun = IconTemplate(EnergyGun(), 1);
        Catalogue(gun);
        icon = Icon(gun);
    }

    ComponentStats* icon = nullptr;
};

TEST_F(DoublePress, OnePressShowsTheInfoAndBuysNothing) {
    Press(*icon);
    EXPECT_TRUE(info->activeSelf());
    // Long enough for the window to close, after which the click state must be back at its start,
    // ready for a new pair.
    RunRealSeconds(0.5);
    EXPECT_EQ(Cargo(1), "");
    EXPECT_TRUE(icon->canClick);
    EXPECT_EQ(icon->clickCounter, 0);
}

TEST_F(DoublePress, TwoPressesWithinTheWindowBuy) {
    Press(*icon);
    Frames(3);
    Press(*icon);
    RunRealSeconds(0.5);
    EXPECT_EQ(Cargo(1), "Ion Gun");
}

TEST_F(DoublePress, APressAfterTheWindowOpensANewOne) {
    Press(*icon);
    RunRealSeconds(0.4);
    Press(*icon);
    // The second press has to open its own window and let it lapse too. Had it been paired with
    // the first, the gun would be in cargo.
    RunRealSeconds(0.4);
    EXPECT_EQ(Cargo(1), "");
}

TEST_F(DoublePress, TheWindowRunsOnRealTimeWhilePaused) {
    // With game time stopped, a window measured in scaled time would never close.
    engine::Time::SetTimeScale(0.0f);
    Press(*icon);
    Press(*icon);
    RunRealSeconds(0.5);
    EXPECT_EQ(Cargo(1), "Ion Gun");
}

TEST_F(DoublePress, OnTheLoadoutPageAPressActsAtOnce) {
    engine::GameObject* loadouts = engine::GameObject::Create("Loadouts Page");
    panel->loadoutsPage = loadouts;
    ComponentStats* owned = Icon(IconTemplate(EnergyGun(), 1), false);
    // Hides the info first, so that seeing it afterwards can only be due to this press. No frames
    // run in between, which is what "at once" means here.
    info->SetActive(false);
    Press(*owned);
    EXPECT_TRUE(info->activeSelf());
    EXPECT_TRUE(owned->canClick) << "no window opened";
}

TEST_F(ModuleInfoPanel, TheStoredOptionAppliesWhenTheButtonWakesWhateverTheToggleShows) {
    engine::Settings::SetInt(BuyComponentButton::kDoubleClickSetting, 1);
    engine::GameObject* object = engine::GameObject::Create("Second Button");
    // The object stays inactive while the component is added and its toggle assigned, so the
    // button wakes with both the toggle and the stored setting already in place.
    object->SetActive(false);
    auto* toggle = engine::GameObject::Create("Toggle")->AddComponent<engine::Toggle>();
    toggle->SetIsOnWithoutNotify(true);
    auto* second = object->AddComponent<BuyComponentButton>();
    second->doubleClickToggle = toggle;
    object->SetActive(true);
    EXPECT_TRUE(second->doubleClickToBuySell);
    EXPECT_TRUE(toggle->isOn());

    // The option also works in the other direction: changing it through the button writes the
    // setting back.
    buyButton->DoubleClickToBuySell(false);
    EXPECT_EQ(engine::Settings::GetInt(BuyComponentButton::kDoubleClickSetting), 0);
}

TEST_F(ModuleInfoPanel, TheSelectedIconPulsesAndTakesBackItsColourWhenLetGo) {
    ComponentStats* icon = ShopIcon(EnergyGun());
    auto* image = icon->GetComponent<engine::Image>();
    const engine::Color full = image->color;
    icon->OnSelect();
    RunRealSeconds(0.6);
    // Checks bounds rather than an exact alpha, since the value depends on where in the pulse the
    // wait ends. Deselecting must restore the whole colour exactly, not merely stop the fade.
    EXPECT_LT(image->color.a, full.a);
    EXPECT_GE(image->color.a, 0.3f);
    icon->OnDeselect();
    EXPECT_EQ(image->color, full);
}

}  // namespace
}  // namespace fleet::testing
