// Module icons: the kind by the first component the template carries, the stats read from it, the
// list price per kind and tier in single precision, the owned half and the owner's discount.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/state/Reputation.h"
#include "tests/outfitting/OutfittingFixture.h"

namespace fleet::testing {
namespace {

// Base of the price table, the discount table and the plain tests below. Its builder is public
// because table rows hold lambdas, which are not members and call it through a ModulePrices
// reference.
class ModulePrices : public OutfittingTest {
public:
    // The energy gun of the worked example: range 100, recharge 1 and 2, one energy per shot, two
    // energy damage; tier 2 lists at 700.
    engine::GameObject* ExampleEnergyGun() {
        // The defaults supply what is not set here: speed 25 × lifetime 4 gives the range of 100,
        // and recharge runs from 1 to 2.
        GunDesign design;
        design.energyDamage = 2;
        design.energyPerShot = 1;
        return GunModule("Ion Gun", design);
    }
};

struct PriceCase {
    std::string what;
    int tier;
    // Runs inside the test body, when SetUp has made the holder that templates hang under. Rows
    // are created before a fixture exists, so they carry the recipe for a module and not the
    // module.
    std::function<engine::GameObject*(ModulePrices&)> module;
    ModuleKind kind;
    // The price before any discount. It may be negative, as in the row that expects -182.
    int listPrice;
};

// WithParamInterface adds the row to a fixture that already derives from gtest's Test;
// TestWithParam would bring in a second Test base.
class ModulePriceTable : public ModulePrices, public ::testing::WithParamInterface<PriceCase> {};

// Wraps the row's module in a shop icon of the row's tier and reads what the icon worked out while
// it started. The discount must be 0, so list and final price are held against the same number.
TEST_P(ModulePriceTable, ListPriceOfKindAndTier) {
    const PriceCase& c = GetParam();
    // The sector has no owner here, so the final price is the list price.
    node->isFaction1Area = false;
    ComponentStats* icon = ShopIcon(c.module(*this), c.tier);
    EXPECT_EQ(icon->kind(), c.kind) << c.what;
    EXPECT_EQ(icon->actualPrice, c.listPrice) << c.what;
    EXPECT_EQ(icon->discount, 0) << c.what;
    EXPECT_EQ(icon->finalPrice, c.listPrice) << c.what;
}

// Shield and hull damage without energy damage is what the table expects to read as
// ShieldAndHullGun. StatsComeFromTheModuleAndItsData builds the same design and checks the
// averages.
GunDesign ShieldAndHullGun() {
    GunDesign design;  // range 20 × 5 = 100, recharge (1 + 3) / 2, one fire per volley of 1 or 2
    design.speed = 20;
    design.lifetime = 5.0f;
    design.shieldDamage = 4;
    design.hullDamage = 6;
    design.minRecharge = 1.0f;
    design.maxRecharge = 3.0f;
    design.energyPerShot = 1;
    design.maxFires = 2;
    return design;
}

GunDesign AntiMissileGun() {
    GunDesign design;  // range 50, recharge 1, three fires, two damage to missiles
    // Speed stays at the default 25, so the range is 25 × 2 = 50. Recharge is (0.5 + 1.5) / 2 = 1
    // and fires are (2 + 4) / 2 = 3.
    design.lifetime = 2.0f;
    design.hullDamage = 2;
    design.minRecharge = 0.5f;
    design.maxRecharge = 1.5f;
    design.minFires = 2;
    design.maxFires = 4;
    return design;
}

// A gun whose recharge and energy cost outweigh its range: its formula goes below zero.
GunDesign HopelessGun() {
    // Range is 5 × 1 = 5 against a recharge of 10 and five energy per shot. No damage is set, yet
    // the table expects AntiMissileGun: a gun with neither energy nor shield damage lands in that
    // kind.
    GunDesign design;
    design.speed = 5;
    design.lifetime = 1.0f;
    design.minRecharge = 10.0f;
    design.maxRecharge = 10.0f;
    design.energyPerShot = 5;
    return design;
}

// All defaults: range 6 × 10 = 60 and recharge (2 + 4) / 2 = 3, the figures the stats test checks.
MissileDesign ExampleMissile() { return {}; }

BeamDesign AttackBeam() {
    BeamDesign design;  // ((40 - 2) - 3 + (10 + 6) / 2) × 11
    // The 40 is the default range and the 3 is the mean of the default recharge 2 and 4. That
    // gives 38 - 3 + 8 = 43, and 43 × 11 = 473, the tier 1 price with nothing added.
    design.shieldDamage = 10;
    design.hullDamage = 6.0f;
    design.energyPerShot = 2;
    return design;
}

BeamDesign AntiMissileBeam() {
    BeamDesign design;  // ((5 + 30) - 1 - 2) × 13
    // Hull damage without shield damage makes this the anti-missile kind. The formula gives 32 ×
    // 13 = 416, and the tier 3 row expects 716, so that tier adds 300.
    design.hullDamage = 5.0f;
    design.range = 30;
    design.energyPerShot = 1;
    design.minRecharge = 1.0f;
    design.maxRecharge = 3.0f;
    return design;
}

// Two rows on one module separate the formula from the tier's add. The energy gun is 600 at tier 4
// without an add and 700 at tier 2, so tier 2 adds 100. The launcher is 1965 - 600 = 1365 before
// its add, so its 1565 at tier 2 holds an add of 200. Changing a default in GunDesign,
// MissileDesign or BeamDesign shifts these prices.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ModulePriceTable,
    ::testing::Values(
        PriceCase{"energy gun, tier 2 (the worked example)", 2,
                  [](ModulePrices& t) { return t.ExampleEnergyGun(); }, ModuleKind::EnergyGun, 700},
        PriceCase{"energy gun, tier 4: no add", 4, [](ModulePrices& t) { return t.ExampleEnergyGun(); },
                  ModuleKind::EnergyGun, 600},
        PriceCase{"shield-and-hull gun, tier 3", 3, [](ModulePrices& t) { return t.GunModule("Gun", ShieldAndHullGun()); },
                  ModuleKind::ShieldAndHullGun, 928},
        PriceCase{"anti-missile gun, tier 2", 2, [](ModulePrices& t) { return t.GunModule("Flak", AntiMissileGun()); },
                  ModuleKind::AntiMissileGun, 485},
        PriceCase{"a formula below zero stands", 1, [](ModulePrices& t) { return t.GunModule("Dud", HopelessGun()); },
                  ModuleKind::AntiMissileGun, -182},
        PriceCase{"missile launcher, tier 2 (the worked example)", 2,
                  [](ModulePrices& t) { return t.MissileModule("Missile", ExampleMissile()); }, ModuleKind::MissileLauncher,
                  1565},
        PriceCase{"missile launcher, tier 4 adds 600", 4,
                  [](ModulePrices& t) { return t.MissileModule("Missile", ExampleMissile()); }, ModuleKind::MissileLauncher,
                  1965},
        PriceCase{"attack beam, tier 1", 1, [](ModulePrices& t) { return t.BeamModule("Beam", AttackBeam()); },
                  ModuleKind::AttackBeam, 473},
        PriceCase{"anti-missile beam, tier 3", 3, [](ModulePrices& t) { return t.BeamModule("Beam", AntiMissileBeam()); },
                  ModuleKind::AntiMissileBeam, 716},
        PriceCase{"shield repair beam, tier 2", 2,
                  [](ModulePrices& t) { return t.RepairModule("Mender", true, 10, 20, 2, 2.0f, 4.0f); },
                  ModuleKind::ShieldRepairBeam, 725},
        PriceCase{"hull repair beam, tier 3: no add", 3,
                  [](ModulePrices& t) { return t.RepairModule("Welder", false, 8, 20, 1, 1.0f, 2.0f); },
                  ModuleKind::HullRepairBeam, 892},
        PriceCase{"fighter module, tier 2", 2, [](ModulePrices& t) { return t.FighterModule("Wing"); },
                  ModuleKind::FighterModule, 2440},
        PriceCase{"fighter module, tier 4: no add", 4, [](ModulePrices& t) { return t.FighterModule("Wing"); },
                  ModuleKind::FighterModule, 2340},
        PriceCase{"tractor beam, tier 1", 1, [](ModulePrices& t) { return t.TractorModule("Tractor"); },
                  ModuleKind::TractorBeam, 1200},
        PriceCase{"tractor beam, tier 3", 3, [](ModulePrices& t) { return t.TractorModule("Tractor"); },
                  ModuleKind::TractorBeam, 1800},
        PriceCase{"tractor beam, tier 4", 4, [](ModulePrices& t) { return t.TractorModule("Tractor"); },
                  ModuleKind::TractorBeam, 2500},
        PriceCase{"shield booster, tier 2", 2, [](ModulePrices& t) { return t.BoosterModule("Booster", 0); },
                  ModuleKind::ShieldBooster, 400},
        PriceCase{"energy booster, tier 3", 3, [](ModulePrices& t) { return t.BoosterModule("Booster", 1); },
                  ModuleKind::EnergyBooster, 1000},
        PriceCase{"hull booster, tier 1", 1, [](ModulePrices& t) { return t.UpgradeModule("Upgrade", 0); },
                  ModuleKind::HullBooster, 700},
        PriceCase{"speed booster, tier 2", 2, [](ModulePrices& t) { return t.UpgradeModule("Upgrade", 1); },
                  ModuleKind::SpeedBooster, 700},
        PriceCase{"shield generator, tier 3", 3, [](ModulePrices& t) { return t.UpgradeModule("Upgrade", 2); },
                  ModuleKind::ShieldGenerator, 1100},
        PriceCase{"energy generator, tier 1", 1, [](ModulePrices& t) { return t.UpgradeModule("Upgrade", 3); },
                  ModuleKind::EnergyGenerator, 600},
        PriceCase{"hangar bay accelerator, tier 2", 2, [](ModulePrices& t) { return t.UpgradeModule("Upgrade", 4); },
                  ModuleKind::HangarBayAccelerator, 1000}));

// The last argument of IconTemplate is put on actualPrice before the icon starts, so finding it
// unchanged shows that no price was worked out. Tractor beams are priced up to tier 4, boosters
// only up to tier 3.
TEST_F(ModulePrices, TiersOutsideTheTablesKeepThePriceSetOnTheIcon) {
    node->isFaction1Area = false;
    EXPECT_EQ(Icon(IconTemplate(TractorModule("Tractor"), 5, "", 333))->actualPrice, 333);
    EXPECT_EQ(Icon(IconTemplate(BoosterModule("Booster", 0), 4, "", 444))->actualPrice, 444);
    // A booster with no variant flag prices nothing either.
    EXPECT_EQ(Icon(IconTemplate(BoosterModule("Plain", 2), 1, "", 555))->actualPrice, 555);
}

TEST_F(ModulePrices, ATemplateOfNoKindKeepsItsPriceUnhalved) {
    node->isFaction1Area = false;
    // The icon is made as an owned one, which would halve a priced module; 321 would have become
    // 160.
    ComponentStats* owned = Icon(IconTemplate(Template("Crate"), 1, "", 321), false);
    EXPECT_EQ(owned->kind(), ModuleKind::None);
    EXPECT_EQ(owned->actualPrice, 321);
}

// Passing false for shopIcon marks the icon as owned. The hull booster goes from 700 to 350, and
// the negative price is halved as well, from -182 to -91.
TEST_F(ModulePrices, AnOwnedModuleIsWorthHalfCutTowardZero) {
    node->isFaction1Area = false;
    EXPECT_EQ(Icon(IconTemplate(UpgradeModule("Upgrade", 0)), false)->actualPrice, 350);
    EXPECT_EQ(Icon(IconTemplate(GunModule("Dud", HopelessGun())), false)->actualPrice, -91);
}

struct DiscountCase {
    int reputation;
    // Positive is taken off the list price; negative is a surcharge.
    int discount;
    int finalPrice;
};

class ModuleDiscountTable : public ModulePrices, public ::testing::WithParamInterface<DiscountCase> {};

TEST_P(ModuleDiscountTable, TheOwnersStandingTakesOffUpToAQuarter) {
    // Set before the icon is made, because the icon works out its discount as it starts. The
    // fixture's node already belongs to faction 1, so this is the standing that counts.
    SetReputation(Reputation::faction1Key, GetParam().reputation);
    ComponentStats* icon = ShopIcon(ExampleEnergyGun(), 2);
    EXPECT_EQ(icon->actualPrice, 700);
    EXPECT_EQ(icon->discount, GetParam().discount);
    EXPECT_EQ(icon->finalPrice, GetParam().finalPrice);
}

// The discount is price × 0.25 × reputation / 100, cut to a whole number. At 50 that is 87.5, cut
// to 87, and 700 - 87 = 613. At -100 it is -175, so the buyer pays 875.
INSTANTIATE_TEST_SUITE_P(Reputations, ModuleDiscountTable,
                         ::testing::Values(DiscountCase{-100, -175, 875}, DiscountCase{0, 0, 700},
                                           DiscountCase{50, 87, 613}, DiscountCase{100, 175, 525}));

// The two standings are opposites, so the result tells which one was read: the pirates' -100 gives
// 875, while faction 1's 100 would give 525.
TEST_F(ModulePrices, TheDiscountFollowsTheFirstOwnerFlagOfTheNode) {
    node->isFaction1Area = false;
    node->isPirateArea = true;
    SetReputation(Reputation::faction1Key, 100);
    SetReputation(Reputation::pirateKey, -100);
    EXPECT_EQ(ShopIcon(ExampleEnergyGun(), 2)->finalPrice, 875);
}

// Halving comes first: 700 becomes 350, and a quarter of that is 87.5, cut to 87. Taken from the
// list price the discount would be 175.
TEST_F(ModulePrices, AnOwnedModuleIsDiscountedFromItsHalfOutsideTheLoadoutPage) {
    SetReputation(Reputation::faction1Key, 100);
    ComponentStats* owned = Icon(IconTemplate(ExampleEnergyGun(), 2), false);
    EXPECT_EQ(owned->actualPrice, 350);
    EXPECT_EQ(owned->discount, 87);
}

TEST_F(ModulePrices, OnTheLoadoutPageNoDiscountIsWorkedOut) {
    SetReputation(Reputation::faction1Key, 100);
    engine::GameObject* loadouts = engine::GameObject::Create("Loadouts Page");
    // Must be set on the panel before the icon starts, since that is when the icon finds out which
    // page it is on.
    Panel()->loadoutsPage = loadouts;
    ComponentStats* owned = Icon(IconTemplate(ExampleEnergyGun(), 2), false);
    EXPECT_TRUE(owned->isOnInventoryPage);
    EXPECT_EQ(owned->actualPrice, 350);
    EXPECT_EQ(owned->discount, 0);
    // The final price is left at 0 here, not set to the owned half, so code for this page has to
    // read actualPrice.
    EXPECT_EQ(owned->finalPrice, 0);
}

TEST_F(ModulePrices, TheFirstKindInOrderWins) {
    // A launcher that also carries a gun is a launcher.
    engine::GameObject* both = MissileModule("Both", ExampleMissile());
    engine::GameObject* gunShot = GunModule("Spare", AntiMissileGun());
    // Borrows the shot template that GunModule made for the spare gun, so the added spawner has
    // real projectile data and could be priced as a gun.
    engine::GameObject::Create("Gun", &both->transform())->AddComponent<ProjectileSpawner>()->projectilePrefab =
        gunShot->GetComponentInChildren<ProjectileSpawner>(true)->projectilePrefab;
    EXPECT_EQ(ShopIcon(both)->kind(), ModuleKind::MissileLauncher);

    // A fighter record only makes a fighter module on the template itself.
    engine::GameObject* carrierGun = GunModule("Carrier Gun", AntiMissileGun());
    // The ship record sits on a child here, whereas FighterModule puts it on the root. The gun
    // therefore still decides the kind.
    engine::GameObject::Create("Pilot", &carrierGun->transform())->AddComponent<ShipController>();
    EXPECT_EQ(ShopIcon(carrierGun)->kind(), ModuleKind::AntiMissileGun);
}

TEST_F(ModulePrices, StatsComeFromTheModuleAndItsData) {
    ComponentStats* gun = ShopIcon(GunModule("Gun", ShieldAndHullGun()), 3);
    EXPECT_FLOAT_EQ(gun->range, 100.0f);
    EXPECT_FLOAT_EQ(gun->rechargeTime, 2.0f);
    EXPECT_FLOAT_EQ(gun->numberOfFires, 1.0f);  // (1 + 2) / 2 in whole numbers
    EXPECT_FLOAT_EQ(gun->hullDamage, 6.0f);
    EXPECT_FLOAT_EQ(gun->missileHullDamage, 0.0f);
    EXPECT_EQ(gun->energyPerShot, 1);

    ComponentStats* flak = ShopIcon(GunModule("Flak", AntiMissileGun()));
    // The design's hull damage of 2 is shown as damage to missiles for this kind, and the plain
    // hull damage stays 0. For the gun above it is the other way round.
    EXPECT_FLOAT_EQ(flak->hullDamage, 0.0f);
    EXPECT_FLOAT_EQ(flak->missileHullDamage, 2.0f);

    ComponentStats* fighter = ShopIcon(FighterModule("Wing"));
    EXPECT_EQ(fighter->shipHull, 30);
    EXPECT_EQ(fighter->maxShips, 3);
    EXPECT_EQ(fighter->buildTime, 6);
    // The mean of the fighter's least and greatest speed, (3 + 5) / 2.
    EXPECT_FLOAT_EQ(fighter->speed, 4.0f);

    ComponentStats* missile = ShopIcon(MissileModule("Missile", ExampleMissile()));
    EXPECT_FLOAT_EQ(missile->range, 60.0f);
    // Comes from the Missile component itself; the range and recharge beside it come from the data
    // asset.
    EXPECT_FLOAT_EQ(missile->missileHull, 2.0f);
    EXPECT_FLOAT_EQ(missile->rechargeTime, 3.0f);

    EXPECT_FLOAT_EQ(ShopIcon(UpgradeModule("Accelerator", 4, 25.0f))->hangarBayAcc, 25.0f);
    EXPECT_FLOAT_EQ(ShopIcon(BoosterModule("Cell", 1, 30.0f))->energyBoost, 30.0f);
}

TEST_F(ModulePrices, TheNumeralAndFullNameReadTheTier) {
    for (const auto& [tier, numeral] : std::vector<std::pair<int, std::string>>{{1, "I"}, {2, "II"}, {3, "III"}, {4, "IV"}}) {
        ComponentStats* icon = ShopIcon(TractorModule("Tractor"), tier);
        // Child 0 is the numeral that IconTemplate adds, so that object has to stay the icon's
        // first child.
        EXPECT_EQ(icon->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text, numeral);
        EXPECT_EQ(icon->fullModuleName, " " + numeral) << "a name of no table reads empty";
    }
}

// Both icons carry the same research key, which is not yet in the save. Tier 1 ignores it, tier 2
// depends on it.
TEST_F(ModulePrices, ATierOneModuleIsAlwaysResearched) {
    ComponentStats* basic = Icon(IconTemplate(TractorModule("Tractor"), 1, "TractorUnlocked"));
    ComponentStats* advanced = Icon(IconTemplate(TractorModule("Tractor"), 2, "TractorUnlocked"));
    EXPECT_TRUE(basic->IsResearched());
    EXPECT_FALSE(advanced->IsResearched());
    // The icon is already running when the key is set, so IsResearched has to look at the save on
    // each call and not keep an answer from its start.
    Saves::allSaves.bools["TractorUnlocked"] = true;
    EXPECT_TRUE(advanced->IsResearched());
}

}  // namespace
}  // namespace fleet::testing
