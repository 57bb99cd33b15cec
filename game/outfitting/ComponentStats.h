#pragma once
// A module icon: one module template (`mainPrefab`) shown in the station's stock, a cargo slot or
// a ship's slot. When it starts it works out the module's kind and stats from the template and
// prices it: a formula per kind and tier, half for a module the player owns, less the discount of
// the sector owner's standing outside the loadout page. A press shows its stats in the page's
// module info panel and arms the page's buy-and-sell button; with the double-press option on, a
// second press within 0.3 s of real time buys or sells at once. The selected icon pulses.
//
// Kinds go by the first of these the template carries (a fighter's record must sit on the template
// itself, the others may sit on a child): fighter module, missile launcher, gun, beam, repair
// beam, tractor beam, utility booster, upgrade. A template with none keeps the price set on it.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Image.h"
#include "game/outfitting/BuyComponentButton.h"
#include "game/outfitting/ComponentCommons.h"

namespace fleet {

class BeamSpawner;
class MissileSpawner;
class ProjectileSpawner;
class RepairBeam;
class ShipController;
class ShipUpgrade;
class TractorBeam;
class Utility;

// A module's kind with the variant that decides its price.
enum class ModuleKind {
    None,
    FighterModule,
    MissileLauncher,
    EnergyGun,
    ShieldAndHullGun,
    AntiMissileGun,
    AttackBeam,
    AntiMissileBeam,
    ShieldRepairBeam,
    HullRepairBeam,
    TractorBeam,
    ShieldBooster,
    EnergyBooster,
    // A utility booster or upgrade with no variant flag: it has no stats and keeps its set price.
    PlainBooster,
    HullBooster,
    SpeedBooster,
    ShieldGenerator,
    EnergyGenerator,
    HangarBayAccelerator,
    PlainUpgrade,
};

class ComponentStats : public engine::Component {
    ENGINE_COMPONENT(ComponentStats, engine::Component)
public:
    static constexpr float kTimeBetweenClicks = 0.3f;
    // The highlight rises for this long and falls back as long.
    static constexpr float kHighlightPeak = 1.2f;
    static constexpr float kNumeralOutline = 0.23f;

    ENGINE_FIELD(engine::LocalizedString, componentName);
    // The name, a blank and the tier numeral.
    ENGINE_FIELD(std::string, fullModuleName);
    // Fighter module: the fighter's hull, fighters per hangar and launch interval.
    ENGINE_FIELD(std::int32_t, shipHull, 0);
    ENGINE_FIELD(std::int32_t, energyPerShot, 0);
    ENGINE_FIELD(std::int32_t, maxShips, 0);
    ENGINE_FIELD(std::int32_t, buildTime, 0);
    ENGINE_FIELD(float, missileHull, 0.0f);
    // The mean of the shortest and longest recharge.
    ENGINE_FIELD(float, rechargeTime, 0.0f);
    ENGINE_FIELD(float, range, 0.0f);
    ENGINE_FIELD(float, speed, 0.0f);
    ENGINE_FIELD(float, rotationSpeed, 0.0f);
    ENGINE_FIELD(float, numberOfFires, 0.0f);
    ENGINE_FIELD(float, energyDamage, 0.0f);
    ENGINE_FIELD(float, hullDamage, 0.0f);
    ENGINE_FIELD(float, shieldDamage, 0.0f);
    ENGINE_FIELD(float, shieldRepair, 0.0f);
    ENGINE_FIELD(float, hullRepair, 0.0f);
    // Anti-missile gun or beam: its damage to a missile.
    ENGINE_FIELD(float, missileHullDamage, 0.0f);
    ENGINE_FIELD(float, shieldBoost, 0.0f);
    ENGINE_FIELD(float, energyBoost, 0.0f);
    ENGINE_FIELD(float, hullBoost, 0.0f);
    ENGINE_FIELD(float, speedBoost, 0.0f);
    ENGINE_FIELD(float, shieldRegen, 0.0f);
    ENGINE_FIELD(float, energyRegen, 0.0f);
    ENGINE_FIELD(float, hangarBayAcc, 0.0f);
    // The price after the reputation discount.
    ENGINE_FIELD(std::int32_t, finalPrice, 0);
    // Negative for a surcharge.
    ENGINE_FIELD(std::int32_t, discount, 0);
    // The list price, halved for an owned module; the set value stands for a template of no kind.
    ENGINE_FIELD(std::int32_t, actualPrice, 0);
    ENGINE_FIELD(std::string, componentDescription);
    // The module template fitted into a ship's slot.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, mainPrefab);
    ENGINE_FIELD(engine::Handle<ComponentCommons>, componentCommons);
    ENGINE_FIELD(engine::Handle<BuyComponentButton>, buyComponentButton);
    // A shop icon of the station's stock; set by the stock before the icon starts.
    ENGINE_FIELD(bool, isBuying, false);
    ENGINE_FIELD(bool, isOnInventoryPage, false);
    ENGINE_FIELD(bool, selected, false);
    ENGINE_FIELD(float, pingPong, 0.0f);
    ENGINE_FIELD(float, alpha, 0.0f);
    ENGINE_FIELD(engine::Handle<engine::Image>, image);
    ENGINE_FIELD(engine::Color, fullAlpha);
    // The action button's label in buy and in sell mode.
    ENGINE_FIELD(engine::LocalizedString, buyComponent);
    ENGINE_FIELD(engine::LocalizedString, sellComponent);
    // The tier, 1 to 4.
    ENGINE_FIELD(std::int32_t, number, 1);
    // The bools key that research sets for this module.
    ENGINE_FIELD(std::string, researchKey);
    // Presses counted inside the double-press window.
    ENGINE_FIELD(std::int32_t, clickCounter, 0);
    // True while no double-press window is open.
    ENGINE_FIELD(bool, canClick, true);
    ENGINE_FIELD(float, timeBetweenClicks, kTimeBetweenClicks);

    // Works out kind, stats, description and prices; run once, when the icon starts.
    void GetComponentInfo();
    // The gun and beam formulas, whole parts before the tier add.
    std::int32_t CalculatePriceLaser() const;
    std::int32_t CalculatePriceBeam() const;

    // Fills the module info panel and arms the buy-and-sell button.
    void OnClickComponent();
    ENGINE_METHOD(OnClickComponent);
    // The double-press window: opened by the first press, it buys or sells on a second.
    engine::Routine DoubleClick();

    ModuleKind kind() const { return kind_; }
    // Research has unlocked the module, or it is of tier 1.
    bool IsResearched() const;
    bool IsFighterOrHangarModule() const { return shipHull != 0 || hangarBayAcc != 0.0f; }

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void ShowNumeral();
    void StopDragging();
    void SelectForScrapping();
    ModuleKind ReadStats(engine::GameObject& prefab);
    void ReadFighter(const ShipController& fighter);
    void ReadMissileLauncher(const MissileSpawner& launcher);
    ModuleKind ReadGun(const ProjectileSpawner& gun);
    ModuleKind ReadBeam(const BeamSpawner& beam);
    ModuleKind ReadRepairBeam(const RepairBeam& beam);
    void ReadTractorBeam(const TractorBeam& beam);
    ModuleKind ReadBooster(const Utility& booster);
    ModuleKind ReadUpgrade(const ShipUpgrade& upgrade);
    void TakeRecharge(float minimum, float maximum);
    void TakeFires(std::int32_t minimum, std::int32_t maximum);
    // The list price of the kind at this tier; none where the template's own price stands.
    std::optional<std::int32_t> ListPrice() const;
    std::int32_t FighterPrice() const;
    std::int32_t MissileLauncherPrice() const;
    std::int32_t RepairBeamPrice() const;
    std::optional<std::int32_t> TractorBeamPrice() const;
    std::optional<std::int32_t> BoosterPrice() const;
    std::int32_t TierAdd() const;
    void ApplyDiscount();

    // Module info panel.
    void ArmActionButton(ComponentCommons& panel);
    void ShowShopNotes(ComponentCommons& panel);
    void ShowStats(ComponentCommons& panel) const;
    void ShowOwnedPrices(ComponentCommons& panel);
    void ShowShopPrices(ComponentCommons& panel);

    ModuleKind kind_ = ModuleKind::None;
    std::int32_t fighterWeaponSlots = 0;
};

}  // namespace fleet
