// Upgrade and utility modules: amounts turned absolute at wake, value weights, boosts 0.1 s of
// real time after start (utilities at once), removal only of what was applied, and the upgrade
// slot's choice of module.
#include "engine/content/SceneManager.h"
#include "engine/core/Random.h"
#include "game/combat/FighterSpawner.h"
#include "game/combat/ShipUpgrade.h"
#include "game/combat/UpgradeSpawner.h"
#include "game/combat/Utility.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/Saves.h"
#include "tests/combat/CombatFixture.h"

namespace fleet::testing {
namespace {

// Chooses which one of the five flags UpgradeObject sets on a ShipUpgrade.
enum class Upgrade { Hull, Speed, ShieldGen, EnergyGen, Hangar };

// Base for the module tests. MakeFittedShip or a similar helper has to run before Fit, because it
// creates the slot the module goes into. Hangars sit beside the slot under the same holder.
class ModulesTest : public CombatTest {
protected:
    // A ship with a slot holder and one slot under it.
    ShipController* MakeFittedShip(ShipDesign design = {}, int hangars = 0) {
        engine::GameObject* root = MakeShipObject(design);
        holder = engine::GameObject::Create("Slots", &root->transform());
        slot = engine::GameObject::Create("Slot 1", &holder->transform());
        for (int i = 0; i < hangars; ++i)
            engine::GameObject::Create("Hangar", &holder->transform())->AddComponent<FighterSpawner>();
        // Activation comes last, so the ship wakes with its slot and hangars already in place.
        root->SetActive(true);
        return root->GetComponent<ShipController>();
    }

    static engine::GameObject* UpgradeObject(Upgrade kind, float amount, engine::Transform* parent,
                                             const std::string& name = "Upgrade") {
        engine::GameObject* module = engine::GameObject::Create(name, parent);
        // Switched off before the component is added, so the flags and the amount are set before
        // the upgrade wakes and converts the amount. The caller decides whether to activate it or
        // keep it as a template.
        module->SetActive(false);
        auto* upgrade = module->AddComponent<ShipUpgrade>();
        upgrade->isHullBooster = kind == Upgrade::Hull;
        upgrade->isSpeedBooster = kind == Upgrade::Speed;
        upgrade->isShieldGen = kind == Upgrade::ShieldGen;
        upgrade->isEnergyGen = kind == Upgrade::EnergyGen;
        upgrade->isHangarBayAccelerator = kind == Upgrade::Hangar;
        upgrade->amount = amount;
        return module;
    }

    // Activation wakes the module, so its converted amount and the ship's new value can be checked
    // on return. The boost itself still needs the wait.
    ShipUpgrade* Fit(Upgrade kind, float amount) {
        engine::GameObject* module = UpgradeObject(kind, amount, &slot->transform());
        module->SetActive(true);
        return module->GetComponent<ShipUpgrade>();
    }

    std::vector<FighterSpawner*> Hangars() const { return holder->GetComponentsInChildren<FighterSpawner>(true); }

    engine::GameObject* holder = nullptr;
    engine::GameObject* slot = nullptr;
};

TEST_F(ModulesTest, AHullBoosterFillsAPoolOfItsShareOfTheHullAfterATenthOfASecond) {
    ShipDesign design;
    design.hull = 250;
    ShipController* ship = MakeFittedShip(design);
    const float value = ship->totalValue;
    ShipUpgrade* booster = Fit(Upgrade::Hull, 20.0f);
    // 20 percent of a hull of 250 is 50, and the ship's value rises by 30 for each of these
    // points: 50 x 30 = 1500.
    EXPECT_FLOAT_EQ(booster->amount, 50.0f);
    EXPECT_FLOAT_EQ(ship->totalValue - value, 1500.0f);
    Frames(1);
    // After a single frame the delay is not over, so the pool is still empty; 0.12 real seconds
    // get past it.
    EXPECT_FLOAT_EQ(ship->shipStats->additionalHull, 0.0f);
    RunRealSeconds(0.12);
    EXPECT_FLOAT_EQ(ship->shipStats->additionalHull, 50.0f);
    EXPECT_FLOAT_EQ(ship->shipStats->maxAdditionalHull, 50.0f);
    // Removal takes the whole amount off whatever the pool holds.
    ship->shipStats->additionalHull = 10.0f;
    engine::Destroy(&booster->gameObject());
    Frames(1);
    // The pool is not held at zero: 10 - 50 = -40. The maximum goes back from 50 to 0.
    EXPECT_FLOAT_EQ(ship->shipStats->additionalHull, -40.0f);
    EXPECT_FLOAT_EQ(ship->shipStats->maxAdditionalHull, 0.0f);
}

TEST_F(ModulesTest, AShieldGeneratorRaisesTheRechargeStepByItsShare) {
    ShipController* ship = MakeFittedShip();
    const float step = ship->shipStats->shieldRechargeInOneTime;
    ASSERT_FLOAT_EQ(step, 6.0f);
    const float value = ship->totalValue;
    Fit(Upgrade::ShieldGen, 50.0f);
    // Half of the step of 6 is 3, which adds 3 x 1500 = 4500 to the value and later makes the step
    // 9.
    EXPECT_FLOAT_EQ(ship->totalValue - value, 4500.0f);
    RunRealSeconds(0.12);
    EXPECT_FLOAT_EQ(ship->shipStats->shieldRechargeInOneTime, 9.0f);
}

struct SpeedCase {
    Kind kind;
    std::string tag;
    float expectedSpeed;
    float expectedDefault;
};

class SpeedBooster : public ModulesTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedBooster, RaisesTheSpeedOrAPlayerCarriersCruisingSpeed) {
    ShipDesign design;
    design.kind = GetParam().kind;
    design.tag = GetParam().tag;
    design.speed = 3.0f;
    ShipController* ship = MakeFittedShip(design);
    // Set by hand to the same 3 as the speed, so a boost that went to the wrong field would show.
    ship->defaultSpeed = 3.0f;
    const float value = ship->totalValue;
    Fit(Upgrade::Speed, 10.0f);
    // 10 percent of 3 is 0.3, weighted with 1000 per unit of speed. The tolerance allows for 0.3
    // having no exact float value.
    EXPECT_NEAR(ship->totalValue - value, 300.0f, 1e-3f);
    RunRealSeconds(0.12);
    EXPECT_NEAR(ship->speed, GetParam().expectedSpeed, 1e-4f);
    EXPECT_NEAR(ship->defaultSpeed, GetParam().expectedDefault, 1e-4f);
}

// In both cases the speed rises from 3 to 3.3 while the default speed stays at 3.
INSTANTIATE_TEST_SUITE_P(Kinds, SpeedBooster,
                         ::testing::Values(SpeedCase{Kind::EnemyCarrier, "Faction1", 3.3f, 3.0f},
                                           SpeedCase{Kind::Station, "Pirate", 3.3f, 3.0f}));

TEST_F(ModulesTest, AModuleRemovedBeforeItsBoostLeavesTheShipAsItWas) {
    ShipController* ship = MakeFittedShip();
    ShipUpgrade* generator = Fit(Upgrade::EnergyGen, 50.0f);
    const float step = ship->shipStats->energyRechargeInOneTime;
    // The module goes before its tenth of a second is over. The step must then neither rise late
    // nor drop by a boost that was never added, so the wait runs well past that moment.
    engine::Destroy(&generator->gameObject());
    RunRealSeconds(0.2);
    EXPECT_FLOAT_EQ(ship->shipStats->energyRechargeInOneTime, step);
}

TEST_F(ModulesTest, HangarAcceleratorsSetEveryHangarFromItsDefaultWithoutStacking) {
    MakeFittedShip({}, 2);
    // Default and current interval start equal, because the accelerator works from the default and
    // writes the current one.
    for (FighterSpawner* hangar : Hangars()) hangar->defaultSpawnAfter = hangar->spawnAfter = 15.0f;
    ShipUpgrade* first = Fit(Upgrade::Hangar, 20.0f);
    ShipUpgrade* second = Fit(Upgrade::Hangar, 20.0f);
    // Unlike the other upgrades, this one keeps its amount as a percentage.
    EXPECT_FLOAT_EQ(first->amount, 20.0f);
    RunRealSeconds(0.12);
    // 20 percent off 15 is 12. Two stacked accelerators would give less, but each one starts again
    // from the default.
    for (FighterSpawner* hangar : Hangars()) EXPECT_FLOAT_EQ(hangar->spawnAfter, 12.0f);
    engine::Destroy(&second->gameObject());
    Frames(1);
    // Removing one accelerator puts the hangars back to their default of 15, even though the first
    // is still fitted.
    for (FighterSpawner* hangar : Hangars()) EXPECT_FLOAT_EQ(hangar->spawnAfter, 15.0f);
}

struct UtilityCase {
    bool shield;
    float valueAdded;
};

class UtilityBooster : public ModulesTest, public ::testing::WithParamInterface<UtilityCase> {};

TEST_P(UtilityBooster, AddsAFullReserveAtOnceAndTakesItBack) {
    ShipController* ship = MakeFittedShip();
    const float value = ship->totalValue;
    engine::GameObject* module = engine::GameObject::Create("Booster", &slot->transform());
    module->SetActive(false);
    auto* utility = module->AddComponent<Utility>();
    utility->isShieldBooster = GetParam().shield;
    utility->isEnergyBooster = !GetParam().shield;
    utility->amount = 30.0f;
    module->SetActive(true);
    // The reserve of 30 is weighted with 15 per point for shields, giving 450, and with 30 for
    // energy, giving 900.
    EXPECT_FLOAT_EQ(ship->totalValue - value, GetParam().valueAdded);
    // One frame is enough here, since utilities do not wait as upgrades do.
    Frames(1);
    ShipStats& stats = *ship->shipStats;
    // These refer to fields of the ship's stats, so they stay valid after the module is destroyed.
    const float& pool = GetParam().shield ? stats.additionalShields : stats.additionalEnergy;
    const float& poolMax = GetParam().shield ? stats.maxAdditionalShields : stats.maxAdditionalEnergy;
    EXPECT_FLOAT_EQ(pool, 30.0f);
    EXPECT_FLOAT_EQ(poolMax, 30.0f);
    engine::Destroy(module);
    Frames(1);
    EXPECT_FLOAT_EQ(pool, 0.0f);
    EXPECT_FLOAT_EQ(poolMax, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UtilityBooster, ::testing::Values(UtilityCase{true, 450.0f}, UtilityCase{false, 900.0f}));

TEST_F(ModulesTest, ModulesOnPlayerCarriersAreCounted) {
    ShipDesign design;
    design.kind = Kind::PlayerCarrier;
    design.tag = "Player";
    MakeFittedShip(design);
    Fit(Upgrade::Hull, 10.0f);
    engine::GameObject* module = engine::GameObject::Create("Booster", &slot->transform());
    // This object is active, so the utility wakes as it is added. It has neither flag set and is
    // counted all the same.
    module->AddComponent<Utility>();
    EXPECT_EQ(ShipUpgrade::playerUpgradeCount, 1);
    EXPECT_EQ(Utility::playerUtilityCount, 1);
}

// ---- the upgrade slot ----------------------------------------------------------------------------

class UpgradeSlotTest : public ModulesTest {
protected:
    // The catalogue has to exist before a ship is made, because slots choose their module when the
    // ship wakes.
    void SetUp() override {
        ModulesTest::SetUp();
        MakeCatalogue();
    }

    void MakeCatalogue() {
        engine::GameObject* keptObject = engine::GameObject::Create("Kept");
        keptObject->SetActive(false);
        auto* kept = keptObject->AddComponent<DoNotDestroy>();
        DoNotDestroy::instance = kept;
        catalogue = engine::GameObject::Create("Catalogue");
        catalogue->SetActive(false);
        // The order matters to the draws: the accelerator comes first and is picked by 0, the hull
        // booster second and picked by 0.9.
        kept->upgradePrefabs = {UpgradeObject(Upgrade::Hangar, 20.0f, &catalogue->transform(), "Hangar Accelerator"),
                                UpgradeObject(Upgrade::Hull, 20.0f, &catalogue->transform(), "Hull Booster")};
    }

    // A ship whose slot carries an upgrade slot component, made with the given draws.
    engine::GameObject* MakeShipWithSlot(ShipDesign design, int hangars, const std::vector<float>& draws,
                                         bool setAccelerator = false) {
        engine::GameObject* root = MakeShipObject(design);
        holder = engine::GameObject::Create("Slots", &root->transform());
        slot = engine::GameObject::Create("Slot 1", &holder->transform());
        auto* upgradeSlot = slot->AddComponent<UpgradeSpawner>();
        if (setAccelerator) upgradeSlot->spawnThisUpgrade = DoNotDestroy::instance->upgradePrefabs.front();
        for (int i = 0; i < hangars; ++i)
            engine::GameObject::Create("Hangar", &holder->transform())->AddComponent<FighterSpawner>();
        // The draws are queued before activation, since waking the ship uses them up in this
        // order.
        for (float draw : draws) engine::Random::ForceNext({draw});
        root->SetActive(true);
        return slot;
    }

    // Cuts the name at the first bracket to drop the suffix of a copy. An empty slot gives an
    // empty string.
    static std::string Fitted(const engine::GameObject* slotObject) {
        if (slotObject->transform().childCount() == 0) return "";
        std::string name = slotObject->transform().GetChild(0)->gameObject().name();
        return name.substr(0, name.find('('));
    }

    engine::GameObject* catalogue = nullptr;
};

struct DrawCase {
    int hangars;
    bool setAccelerator;
    std::vector<float> draws;  // exactly the draws the ship makes, so none is left over
    std::string expected;
};

class UpgradeDraw : public UpgradeSlotTest, public ::testing::WithParamInterface<DrawCase> {};

// The warship's two follow offsets are drawn first; then a slot draw of 0 picks the accelerator,
// one of 0.9 the hull booster.
TEST_P(UpgradeDraw, AShipWithoutHangarDrawsAgainPastTheAccelerator) {
    const engine::GameObject* fittedSlot =
        MakeShipWithSlot({}, GetParam().hangars, GetParam().draws, GetParam().setAccelerator);
    // rfind with position 0 tests whether the name begins with the expected one.
    EXPECT_EQ(Fitted(fittedSlot).rfind(GetParam().expected, 0), 0u) << Fitted(fittedSlot);
}

// Without a hangar the draw of 0 is rejected and 0.9 decides. With one hangar the first draw
// stands. A module set in advance takes no draw and is fitted even without a hangar.
INSTANTIATE_TEST_SUITE_P(Slots, UpgradeDraw,
                         ::testing::Values(DrawCase{0, false, {0.5f, 0.5f, 0.0f, 0.9f}, "Hull Booster"},
                                           DrawCase{1, false, {0.5f, 0.5f, 0.0f}, "Hangar Accelerator"},
                                           DrawCase{0, true, {0.5f, 0.5f}, "Hangar Accelerator"}));

TEST_F(UpgradeSlotTest, APlayerSlotFitsTheModuleItsKeyNamesAndStaysEmptyForAnUnknownOne) {
    ShipDesign design;
    design.kind = Kind::PlayerCarrier;
    design.tag = "Player";
    design.shipNumber = 3;
    // The key is built from the ship's number 3 and the slot's name "Slot 1".
    Saves::allSaves.strings["SlotShip3Slot1"] = "Hull Booster";
    const engine::GameObject* fitted = MakeShipWithSlot(design, 0, {});
    EXPECT_EQ(Fitted(fitted).rfind("Hull Booster", 0), 0u);
    Saves::allSaves.strings["SlotShip3Slot1"] = "Gone Module";
    // A new ship is made because the slot reads the save when it wakes. An unknown name must leave
    // it empty and not lead to a random choice.
    EXPECT_EQ(Fitted(MakeShipWithSlot(design, 0, {})), "");
}

TEST_F(UpgradeSlotTest, RefittingReplacesTheModuleByTheStoredOne) {
    ShipDesign design;
    design.kind = Kind::PlayerCarrier;
    design.tag = "Player";
    design.shipNumber = 1;
    Saves::allSaves.strings["SlotShip1Slot1"] = "Hull Booster";
    engine::GameObject* fitted = MakeShipWithSlot(design, 0, {});
    Saves::allSaves.strings["SlotShip1Slot1"] = "Hangar Accelerator";
    fitted->GetComponent<UpgradeSpawner>()->SpawnUpgrades();
    // The old module leaves the slot only when the frame ends; the count of one child relies on
    // this.
    Frames(1);
    ASSERT_EQ(fitted->transform().childCount(), 1);
    // The accelerator is fitted although the ship has no hangar: a player's slot takes what the
    // save names.
    EXPECT_EQ(Fitted(fitted).rfind("Hangar Accelerator", 0), 0u);
}

TEST_F(UpgradeSlotTest, InTheTutorialEverySlotStaysEmpty) {
    Reload("Tutorial");
    // Filled again after the reload, so that the empty slot is due to the scene and not to a lack
    // of modules.
    MakeCatalogue();
    EXPECT_EQ(Fitted(MakeShipWithSlot({}, 0, {})), "");
}

}  // namespace
}  // namespace fleet::testing
