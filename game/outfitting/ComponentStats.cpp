/*
 * Turns a module prefab into a kind, a set of stats and a price, then shows them on the shared
 * info panel. On start the icon finds its panel, learns whether it sits on the loadout page, reads
 * the prefab's first matching component and prices it by kind and tier. A press selects the icon
 * for scrapping on the loadout page; elsewhere it arms the panel's action button to buy or sell.
 * Both ways fill the same stat rows. With the double-press option on, a second press within a
 * short window also works that button.
 */
#include "game/outfitting/ComponentStats.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/combat/BeamSpawner.h"
#include "game/combat/FighterSpawner.h"
#include "game/combat/Missile.h"
#include "game/combat/MissileSpawner.h"
#include "game/combat/Projectile.h"
#include "game/combat/ProjectileSpawner.h"
#include "game/combat/RepairBeam.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipUpgrade.h"
#include "game/combat/TractorBeam.h"
#include "game/combat/Utility.h"
#include "game/outfitting/BuyComponentButton.h"
#include "game/outfitting/ComponentCommons.h"
#include "game/outfitting/DragDrop.h"
#include "game/outfitting/InventoryShipChange.h"
#include "game/outfitting/ShopRules.h"
#include "game/state/Helper.h"

namespace fleet {
namespace {

float F(std::int32_t value) { return static_cast<float>(value); }

// Integer inputs of the formulas enter as floats.
constexpr float kFighterWeight = 17.0f;
// Used by the fighter price only, as the last factor over hull and weighted qualities together.
constexpr float kPriceScale = 10.0f;
constexpr float kMissileBase = 7.0f;
constexpr float kMissileFireWeight = 1.7f;
constexpr float kMissileTurnWeight = 10.0f;
constexpr float kMissileHitWeight = 6.0f;
// Missile launchers and guns count a fifth of their range towards the price; beams count all of
// it.
constexpr float kRangeShare = 5.0f;
constexpr float kEnergyGunDamageWeight = 10.0f;
constexpr float kEnergyGunScale = 16.0f;
constexpr float kGunFireWeight = 2.0f;
constexpr float kGunBase = 7.0f;
constexpr float kHalf = 0.5f;
constexpr float kGunDamageWeight = 15.0f;
constexpr float kAntiMissileDamageWeight = 10.0f;
constexpr float kAntiMissileFireBase = 12.0f;
constexpr float kAttackBeamScale = 11.0f;
constexpr float kAntiMissileBeamScale = 13.0f;
constexpr float kShieldRepairScale = 25.0f;
constexpr float kHullRepairScale = 35.0f;

void ShowText(const engine::Handle<engine::Text>& text, const std::string& value, engine::Color color) {
    if (!text) return;
    text->text = value;
    text->color = color;
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowTextObject(const engine::Handle<engine::Text>& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

}  // namespace

// The namespace is spelled out because the plain name would find this member, which takes no
// arguments.
bool ComponentStats::IsResearched() const { return fleet::IsResearched(researchKey, number); }

// ---- starting ---------------------------------------------------------------------------------

void ComponentStats::Start() {
    componentCommons = GetComponentInParent<ComponentCommons>(true);
    ShowNumeral();
    // Settled once, here, and before GetComponentInfo, which leaves out the discount on the
    // loadout page.
    isOnInventoryPage = componentCommons && componentCommons->loadoutsPage &&
                        componentCommons->loadoutsPage->activeInHierarchy();
    if (!isOnInventoryPage) StopDragging();
    GetComponentInfo();
    if (componentCommons) buyComponentButton = componentCommons->buyButton;
    image = GetComponent<engine::Image>();
    // The colour is kept so that the highlight can vary its alpha and deselecting can restore it.
    if (image) fullAlpha = image->color;
    const std::string numeral = TierNumeral(number);
    fullModuleName = componentName.GetLocalizedString() + " " + numeral;
}

// Icons of a stock, or any icon away from the loadout page, cannot be dragged.
void ComponentStats::StopDragging() {
    // Only the two components are destroyed; the icon itself stays and can still be pressed.
    if (auto* drag = GetComponent<DragDrop>()) engine::Destroy(drag);
    if (auto* group = GetComponent<engine::CanvasGroup>()) engine::Destroy(group);
}

// The numeral belongs to the first child. An icon without children, or with that label switched
// off, is left alone.
void ComponentStats::ShowNumeral() {
    engine::Transform& self = transform();
    if (self.childCount() == 0) return;
    engine::GameObject& label = self.GetChild(0)->gameObject();
    if (!label.activeSelf()) return;
    auto* text = label.GetComponent<engine::Text>();
    if (!text) return;
    text->outlineWidth = kNumeralOutline;
    text->outlineColor = engine::Color::black();
    text->text = TierNumeral(number);
}

// ---- kind and stats ---------------------------------------------------------------------------

void ComponentStats::GetComponentInfo() {
    if (componentCommons) componentCommons->PlayClickSound();
    if (mainPrefab) kind_ = ReadStats(*mainPrefab);
    else engine::Log::Error("ComponentStats: " + gameObject().name() + " has no mainPrefab");
    if (kind_ != ModuleKind::None) {
        // A module without a list price keeps the actualPrice it already has, and the halving
        // below applies to that value too.
        if (std::optional<std::int32_t> price = ListPrice()) actualPrice = *price;
        if (!isBuying) actualPrice = OwnedHalf(actualPrice);
    }
    // Nothing is bought or sold on the loadout page, so finalPrice and discount stay untouched
    // there.
    if (isOnInventoryPage) return;
    ApplyDiscount();
}

// The first match decides the kind, so the order matters. A fighter is looked for on the prefab
// itself before its children are searched; otherwise a fighter carrying a gun would be read as a
// gun.
ModuleKind ComponentStats::ReadStats(engine::GameObject& prefab) {
    if (auto* fighter = prefab.GetComponent<ShipController>()) {
        ReadFighter(*fighter);
        return ModuleKind::FighterModule;
    }
    if (auto* launcher = prefab.GetComponentInChildren<MissileSpawner>(true)) {
        ReadMissileLauncher(*launcher);
        return ModuleKind::MissileLauncher;
    }
    if (auto* gun = prefab.GetComponentInChildren<ProjectileSpawner>(true)) return ReadGun(*gun);
    if (auto* beam = prefab.GetComponentInChildren<BeamSpawner>(true)) return ReadBeam(*beam);
    if (auto* repair = prefab.GetComponentInChildren<RepairBeam>(true)) return ReadRepairBeam(*repair);
    if (auto* tractor = prefab.GetComponentInChildren<TractorBeam>(true)) {
        ReadTractorBeam(*tractor);
        return ModuleKind::TractorBeam;
    }
    if (auto* booster = prefab.GetComponentInChildren<Utility>(true)) return ReadBooster(*booster);
    if (auto* upgrade = prefab.GetComponentInChildren<ShipUpgrade>(true)) return ReadUpgrade(*upgrade);
    return ModuleKind::None;
}

// The plain mean: 2 and 5 give 3.5.
void ComponentStats::TakeRecharge(float minimum, float maximum) { rechargeTime = (minimum + maximum) * kHalf; }

// Whole fires per volley: the integer mean.
void ComponentStats::TakeFires(std::int32_t minimum, std::int32_t maximum) { numberOfFires = F((minimum + maximum) / 2); }

void ComponentStats::ReadFighter(const ShipController& fighter) {
    // Taken before the data check, so a fighter without shipData still gets its description.
    componentDescription = fighter.description.GetLocalizedString();
    if (!fighter.shipData) {
        engine::Log::Error("ComponentStats: the fighter of " + gameObject().name() + " has no shipData");
        return;
    }
    const ShipData& data = *fighter.shipData;
    maxShips = data.numberOfFighters;
    buildTime = data.waitBeforeSpawnFighter;
    shipHull = data.hull;
    // A fighter is rated by the middle of its speed range: 4 and 10 give 7.
    speed = (data.minSpeed + data.maxSpeed) * kHalf;
    rotationSpeed = data.rotateSpeed;
    fighterWeaponSlots = data.weaponSlots;
}

void ComponentStats::ReadMissileLauncher(const MissileSpawner& launcher) {
    // The stats sit on the missile that the launcher fires, not on the launcher, so both links
    // must be there before anything is read.
    Missile* missile = launcher.missile ? launcher.missile->GetComponent<Missile>() : nullptr;
    if (!missile || !missile->missileData) {
        engine::Log::Error("ComponentStats: the launcher of " + gameObject().name() + " has no missile with data");
        return;
    }
    const MissileData& data = *missile->missileData;
    // The hull comes from the missile component, while the other figures come from its data or are
    // computed.
    missileHull = missile->missileHull;
    hullDamage = F(data.hullDamage);
    speed = data.speed;
    rotationSpeed = data.rotateSpeed;
    TakeRecharge(data.minRechargeTime, data.maxRechargeTime);
    TakeFires(data.minNumberOfFires, data.maxNumberOfFires);
    energyPerShot = data.energyPerShot;
    range = missile->CalculateRange();
    componentDescription = data.description.GetLocalizedString();
}

ModuleKind ComponentStats::ReadGun(const ProjectileSpawner& gun) {
    Projectile* shot = gun.projectilePrefab ? gun.projectilePrefab->GetComponent<Projectile>() : nullptr;
    if (!shot || !shot->projectileData) {
        engine::Log::Error("ComponentStats: the gun of " + gameObject().name() + " has no shot with data");
        return ModuleKind::AntiMissileGun;
    }
    const ProjectileData& data = *shot->projectileData;
    energyDamage = F(data.energyDamage);
    shieldDamage = F(data.shieldDamage);
    // The data has one hull damage figure. With shield damage it counts against ships, without it
    // against missiles, so shieldDamage must be set first.
    if (shieldDamage > 0.0f) hullDamage = F(data.hullDamage);
    else missileHullDamage = F(data.hullDamage);
    speed = F(data.speed);
    range = shot->CalculateRange();
    TakeRecharge(data.minRechargeTime, data.maxRechargeTime);
    TakeFires(data.minNumberOfFires, data.maxNumberOfFires);
    energyPerShot = data.energyPerShot;
    componentDescription = data.description.GetLocalizedString();
    // Energy drain wins over shield damage: a gun with 5 energy and 3 shield damage is an energy
    // gun. A gun with neither is an anti-missile gun, which is also the answer when its data is
    // missing.
    if (energyDamage > 0.0f) return ModuleKind::EnergyGun;
    if (shieldDamage > 0.0f) return ModuleKind::ShieldAndHullGun;
    return ModuleKind::AntiMissileGun;
}

ModuleKind ComponentStats::ReadBeam(const BeamSpawner& beam) {
    shieldDamage = F(beam.shieldDamage);
    // The same split as for guns: shield damage decides which field gets the hull damage and,
    // below, which kind the beam is.
    if (shieldDamage > 0.0f) hullDamage = beam.hullDamage;
    else missileHullDamage = beam.hullDamage;
    range = F(beam.range);
    TakeRecharge(beam.minRechargeTime, beam.maxRechargeTime);
    energyPerShot = beam.energyPerShot;
    componentDescription = beam.description.GetLocalizedString();
    return shieldDamage > 0.0f ? ModuleKind::AttackBeam : ModuleKind::AntiMissileBeam;
}

ModuleKind ComponentStats::ReadRepairBeam(const RepairBeam& beam) {
    range = F(beam.range);
    TakeRecharge(beam.minRechargeTime, beam.maxRechargeTime);
    energyPerShot = beam.energyPerShot;
    componentDescription = beam.description.GetLocalizedString();
    // The single repair figure goes to one of two fields, so only the matching row appears on the
    // panel.
    if (beam.isShieldRepairBeam) {
        shieldRepair = F(beam.repair);
        return ModuleKind::ShieldRepairBeam;
    }
    hullRepair = F(beam.repair);
    return ModuleKind::HullRepairBeam;
}

void ComponentStats::ReadTractorBeam(const TractorBeam& beam) {
    // These figures are for display; the price of a tractor beam depends on its tier alone.
    speed = beam.speed;
    TakeRecharge(beam.minRechargeTime, beam.maxRechargeTime);
    energyPerShot = beam.energyPerShot;
    range = F(beam.range);
    componentDescription = beam.description.GetLocalizedString();
}

ModuleKind ComponentStats::ReadBooster(const Utility& booster) {
    componentDescription = booster.description.GetLocalizedString();
    // The flags are tried in order and the first one set takes the amount. A booster with neither
    // flag has only a description and no list price.
    if (booster.isShieldBooster) {
        shieldBoost = booster.amount;
        return ModuleKind::ShieldBooster;
    }
    if (booster.isEnergyBooster) {
        energyBoost = booster.amount;
        return ModuleKind::EnergyBooster;
    }
    return ModuleKind::PlainBooster;
}

ModuleKind ComponentStats::ReadUpgrade(const ShipUpgrade& upgrade) {
    componentDescription = upgrade.description.GetLocalizedString();
    // As with boosters, one flag claims the amount, so an upgrade fills a single stat row. With no
    // flag set it gets no list price.
    if (upgrade.isHullBooster) {
        hullBoost = upgrade.amount;
        return ModuleKind::HullBooster;
    }
    if (upgrade.isSpeedBooster) {
        speedBoost = upgrade.amount;
        return ModuleKind::SpeedBooster;
    }
    if (upgrade.isShieldGen) {
        shieldRegen = upgrade.amount;
        return ModuleKind::ShieldGenerator;
    }
    if (upgrade.isEnergyGen) {
        energyRegen = upgrade.amount;
        return ModuleKind::EnergyGenerator;
    }
    if (upgrade.isHangarBayAccelerator) {
        hangarBayAcc = upgrade.amount;
        return ModuleKind::HangarBayAccelerator;
    }
    return ModuleKind::PlainUpgrade;
}

// ---- prices -----------------------------------------------------------------------------------

std::optional<std::int32_t> ComponentStats::ListPrice() const {
    // Formula kinds get a tier amount on top of their whole part. Tractor beams, boosters and
    // upgrades are priced by tier directly and may yield no price. A hull repair beam passes
    // through TierAdd too, but gains nothing there.
    switch (kind_) {
        case ModuleKind::FighterModule: return FighterPrice() + TierAdd();
        case ModuleKind::MissileLauncher: return MissileLauncherPrice() + TierAdd();
        case ModuleKind::EnergyGun:
        case ModuleKind::ShieldAndHullGun:
        case ModuleKind::AntiMissileGun: return CalculatePriceLaser() + TierAdd();
        case ModuleKind::AttackBeam:
        case ModuleKind::AntiMissileBeam: return CalculatePriceBeam() + TierAdd();
        case ModuleKind::ShieldRepairBeam:
        case ModuleKind::HullRepairBeam: return RepairBeamPrice() + TierAdd();
        case ModuleKind::TractorBeam: return TractorBeamPrice();
        default: return BoosterPrice();
    }
}

// Hull 200, rotation 3, speed 5, 2 weapon slots and 4 ships give (200 + 14 * 17) * 10 = 4380. Tier
// 2 then adds 100.
std::int32_t ComponentStats::FighterPrice() const {
    const float qualities = ((rotationSpeed + speed) + F(fighterWeaponSlots)) + F(maxShips);
    return WholePart((F(shipHull) + qualities * kFighterWeight) * kPriceScale);
}

// Long range raises the price, while slow recharge and high energy use lower it. Range 500,
// recharge 5 and energy 15 give a reach of 80. Rotation 2, missile hull 10 and hull damage 30 give
// a hit of (20 + 40) * 6 = 360. With 10 fires the price is (7 + 17) * 440 = 10560.
std::int32_t ComponentStats::MissileLauncherPrice() const {
    const float reach = range / kRangeShare - (rechargeTime + F(energyPerShot));
    const float hit = (rotationSpeed * kMissileTurnWeight + (missileHull + hullDamage)) * kMissileHitWeight;
    return WholePart((kMissileBase + numberOfFires * kMissileFireWeight) * (reach + hit));
}

std::int32_t ComponentStats::CalculatePriceLaser() const {
    // Computed as for launchers, and shared by the three kinds of gun.
    const float reach = range / kRangeShare - (rechargeTime + F(energyPerShot));
    switch (kind_) {
        // The number of fires does not count here. A reach of 80 and 12 energy damage give (80 +
        // 120) * 16 = 3200.
        case ModuleKind::EnergyGun: return WholePart((reach + energyDamage * kEnergyGunDamageWeight) * kEnergyGunScale);
        case ModuleKind::ShieldAndHullGun:
            // Shield and hull damage count by their mean. With 2 fires, a reach of 80, shield
            // damage 10 and hull damage 6, the price is (4 + 7) * (80 + 8 * 15) = 2200.
            return WholePart((numberOfFires * kGunFireWeight + kGunBase) *
                             (reach + (shieldDamage + hullDamage) * kHalf * kGunDamageWeight));
        default:
            // The default is the anti-missile gun: a reach of 80, 4 damage to missiles and 3 fires
            // give (80 + 40) * 15 = 1800.
            return WholePart((reach + missileHullDamage * kAntiMissileDamageWeight) *
                             (numberOfFires + kAntiMissileFireBase));
    }
}

// An attack beam with range 300, energy 20, recharge 10, shield damage 40 and hull damage 20 costs
// (270 + 30) * 11 = 3300. With the same range and costs, an anti-missile beam of 5 damage comes to
// 275 * 13 = 3575.
std::int32_t ComponentStats::CalculatePriceBeam() const {
    if (kind_ == ModuleKind::AttackBeam)
        return WholePart((((range - F(energyPerShot)) - rechargeTime) + (shieldDamage + hullDamage) * kHalf) *
                         kAttackBeamScale);
    return WholePart((((missileHullDamage + range) - F(energyPerShot)) - rechargeTime) * kAntiMissileBeamScale);
}

// Both kinds use the same sum with a different scale. Range 200, repair 50, energy 30 and recharge
// 20 leave 200, which is 5000 for shield repair and 7000 for hull repair.
std::int32_t ComponentStats::RepairBeamPrice() const {
    if (kind_ == ModuleKind::ShieldRepairBeam)
        return WholePart((((range + shieldRepair) - F(energyPerShot)) - rechargeTime) * kShieldRepairScale);
    return WholePart((((range + hullRepair) - F(energyPerShot)) - rechargeTime) * kHullRepairScale);
}

std::optional<std::int32_t> ComponentStats::TractorBeamPrice() const {
    // A fixed table, since the steps are uneven. For another tier no price is given, and
    // GetComponentInfo then keeps the one it has.
    switch (number) {
        case 1: return 1200;
        case 2: return 1500;
        case 3: return 1800;
        case 4: return 2500;
        default: return std::nullopt;
    }
}

// Boosters and upgrades: a base and a step per tier, for tiers 1 to 3.
std::optional<std::int32_t> ComponentStats::BoosterPrice() const {
    if (number < 1 || number > 3) return std::nullopt;
    // The step comes before the base in the calls below. A shield booster of tier 2 costs 100 * 2
    // + 200 = 400, and an energy booster of tier 3 costs 200 * 3 + 400 = 1000.
    const auto price = [this](std::int32_t step, std::int32_t base) { return step * number + base; };
    switch (kind_) {
        case ModuleKind::ShieldBooster: return price(100, 200);
        case ModuleKind::EnergyBooster: return price(200, 400);
        case ModuleKind::HullBooster: return price(400, 300);
        case ModuleKind::SpeedBooster: return price(300, 100);
        case ModuleKind::ShieldGenerator: return price(300, 200);
        case ModuleKind::EnergyGenerator: return price(400, 200);
        case ModuleKind::HangarBayAccelerator: return price(400, 200);
        // Reached by plain boosters and plain upgrades, which have no formula.
        default: return std::nullopt;
    }
}

// What a tier adds to the formula's whole part; tiers not listed add nothing.
std::int32_t ComponentStats::TierAdd() const {
    // Takes the amounts for tiers 2, 3 and 4 in that order, so tier 1 stays at the bare formula.
    const auto by = [this](std::int32_t tier2, std::int32_t tier3, std::int32_t tier4) {
        return number == 2 ? tier2 : number == 3 ? tier3 : number == 4 ? tier4 : 0;
    };
    switch (kind_) {
        case ModuleKind::FighterModule:
        case ModuleKind::EnergyGun:
        case ModuleKind::AttackBeam:
        case ModuleKind::ShieldRepairBeam: return by(100, 200, 0);
        // The only kind with an amount for tier 4.
        case ModuleKind::MissileLauncher: return by(200, 300, 600);
        case ModuleKind::ShieldAndHullGun:
        case ModuleKind::AntiMissileGun: return by(50, 100, 0);
        case ModuleKind::AntiMissileBeam: return by(150, 300, 0);
        default: return 0;
    }
}

// Needs actualPrice in its final form. Without an owner's reputation finalPrice equals it; a
// negative discount is a surcharge, so 1000 less -100 is 1100.
void ComponentStats::ApplyDiscount() {
    const std::optional<std::int32_t> reputation = OwnerReputation();
    discount = reputation ? ReputationDiscount(*reputation, actualPrice) : 0;
    finalPrice = actualPrice - discount;
}

// ---- presses and the highlight ----------------------------------------------------------------

void ComponentStats::OnPointerDown(engine::PointerEventData& e) {
    if (e.button != engine::PointerEventData::InputButton::Left) return;
    const bool doublePress = buyComponentButton && buyComponentButton->doubleClickToBuySell;
    // On the loadout page, or with the option off, each left press acts at once and nothing is
    // counted.
    if (isOnInventoryPage || !doublePress) {
        OnClickComponent();
        return;
    }
    // Each press in the window is counted, but only the first starts the routine that waits for
    // the others.
    ++clickCounter;
    if (clickCounter == 1 && canClick) StartRoutine(DoubleClick());
}

engine::Routine ComponentStats::DoubleClick() {
    canClick = false;
    // The first press selects the icon without waiting, so the shared button is armed with this
    // module by the time a second press is judged.
    if (clickCounter == 1) OnClickComponent();
    // Waits in real time, so the window does not depend on the game's time scale.
    co_await engine::WaitForSecondsRealtime(timeBetweenClicks);
    // The button is hidden while a module cannot be bought, for example before its research, so a
    // double press must not get past that.
    const bool buttonShown = buyComponentButton && buyComponentButton->gameObject().activeSelf();
    if (clickCounter >= 2 && buttonShown) buyComponentButton->OnClickBuyWeapon();
    canClick = true;
    // Counting starts afresh after the window, so three quick presses still make only one trade.
    clickCounter = 0;
}

void ComponentStats::OnSelect() { selected = true; }

void ComponentStats::OnDeselect() {
    selected = false;
    // Puts back the starting colour, wherever in its pulse the highlight stopped.
    if (image) image->color = fullAlpha;
}

void ComponentStats::Update() {
    if (!selected || !image) return;
    // Unscaled time keeps the highlight moving while game time stands still. Each frame starts
    // from the stored colour, so changes of alpha do not add up.
    alpha = HighlightAlpha(engine::Time::unscaledTime(), kHighlightPeak);
    image->color = fullAlpha.WithAlpha(alpha);
}

// ---- the module info panel --------------------------------------------------------------------

void ComponentStats::OnClickComponent() {
    ComponentCommons* panel = componentCommons.get();
    if (!panel) {
        engine::Log::Error("ComponentStats: no module info panel above " + gameObject().name());
        return;
    }
    panel->PlayClickSound();
    // The button is armed and its notes are set before the info area is shown, so the area opens
    // in its finished state.
    if (isOnInventoryPage) SelectForScrapping();
    else ArmActionButton(*panel);
    SetShown(panel->disableOnOpen, true);
    ShowStats(*panel);
    if (panel->nameText) panel->nameText->text = fullModuleName;
    if (panel->componentDescriptionTxt) panel->componentDescriptionTxt->text = componentDescription;
    // The loadout page shows the stats without prices.
    if (isOnInventoryPage) return;
    if (isBuying) ShowShopPrices(*panel);
    else ShowOwnedPrices(*panel);
}

// Hands this icon to the loadout page, which keeps track of the selection; no buy button is
// involved.
void ComponentStats::SelectForScrapping() {
    if (InventoryShipChange* page = InventoryShipChange::instance.get()) page->SelectModule(*this);
    else engine::Log::Error("ComponentStats: no loadout page to select " + gameObject().name() + " on");
}

// Passes on the prices and decides whether the button is visible. The direction and the icon or
// slot to trade are set later, by ShowShopPrices or ShowOwnedPrices.
void ComponentStats::ArmActionButton(ComponentCommons& panel) {
    BuyComponentButton* button = panel.buyButton.get();
    if (!button) {
        engine::Log::Error("ComponentStats: the module info panel has no buy button");
        return;
    }
    button->actualPrice = F(actualPrice);
    button->finalPrice = F(finalPrice);
    if (isBuying) {
        ShowShopNotes(panel);
        return;
    }
    // Selling needs neither research nor a hangar, so the button returns and both notes go,
    // whatever the last stock icon left behind.
    button->gameObject().SetActive(true);
    SetShown(panel.youDontHaveAShipWithHangar, false);
    SetShown(panel.completeRelevantResearchFirst, false);
}

// A fighter module or hangar accelerator needs a carrier with a hangar; every module needs its
// research.
void ComponentStats::ShowShopNotes(ComponentCommons& panel) {
    // Uses panel.buyButton unchecked below, so the caller must have made sure that it is there.
    const bool researched = IsResearched();
    bool buyable = researched;
    if (IsFighterOrHangarModule()) {
        const bool hangar = FighterSpawner::isPlayerHaveFighterSlot;
        // The two notes are independent, and a fighter module can show both at once.
        SetShown(panel.youDontHaveAShipWithHangar, !hangar);
        buyable = researched && hangar;
    } else {
        // Clears the hangar note that an earlier fighter icon may have left on the shared panel.
        SetShown(panel.youDontHaveAShipWithHangar, false);
    }
    panel.buyButton->gameObject().SetActive(buyable);
    SetShown(panel.completeRelevantResearchFirst, !researched);
}

// Asks for every row whatever the kind. Stats the module lacks are 0 and hide their rows, which
// also clears rows left by the icon pressed before.
void ComponentStats::ShowStats(ComponentCommons& panel) const {
    using P = ComponentCommons;
    P::ShowStatRow(panel.energyDamageTxt, panel.energyDamageSlider, energyDamage, energyDamage);
    // A gun that drains energy shows no hull damage.
    P::ShowStatRow(panel.hullDamageTxt, panel.hullDamageSlider, energyDamage > 0.0f ? 0.0f : hullDamage, hullDamage);
    P::ShowStatRow(panel.shieldDamageTxt, panel.shieldDamageSlider, shieldDamage, shieldDamage);
    P::ShowStatRow(panel.missileHullTxt, panel.missileHullSlider, missileHull, missileHull);
    P::ShowStatRow(panel.speedTxt, panel.speedSlider, speed, speed);
    P::ShowStatRow(panel.shipHullTxt, panel.shipHullSlider, F(shipHull), F(shipHull));
    P::ShowStatRow(panel.rotationSpeedTxt, panel.rotationSpeedSlider, rotationSpeed, rotationSpeed);
    P::ShowStatRow(panel.rangeTxt, panel.rangeSlider, range, range);
    P::ShowStatRow(panel.shieldRepairTxt, panel.shieldRepairSlider, shieldRepair, shieldRepair);
    P::ShowStatRow(panel.hullRepairTxt, panel.hullRepairSlider, hullRepair, hullRepair);
    P::ShowStatRow(panel.rechargeTimeTxt, panel.rechargeTimeSlider, rechargeTime, rechargeTime);
    P::ShowStatRow(panel.shieldBoostTxt, panel.shieldBoostSlider, shieldBoost, shieldBoost);
    P::ShowStatRow(panel.energyBoostTxt, panel.energyBoostSlider, energyBoost, energyBoost);
    P::ShowStatRow(panel.maxShipsTxt, panel.maxShipsSlider, F(maxShips), F(maxShips));
    P::ShowStatRow(panel.hullBoostTxt, panel.hullBoostSlider, hullBoost, hullBoost);
    P::ShowStatRow(panel.speedBoostTxt, panel.speedBoostSlider, speedBoost, speedBoost);
    P::ShowStatRow(panel.hangarBayAccTxt, panel.hangarBayAccSlider, hangarBayAcc, hangarBayAcc);
    P::ShowStatRow(panel.shieldRegenTxt, panel.shieldRegenSlider, shieldRegen, shieldRegen);
    P::ShowStatRow(panel.energyRegenTxt, panel.energyRegenSlider, energyRegen, energyRegen);
    P::ShowStatRow(panel.buildTimeTxt, panel.buildTimeSlider, F(buildTime), F(buildTime));
    // Small damages to missiles read on the slider ten times larger.
    const float missileDamageShown = missileHullDamage > 1.0f ? missileHullDamage : missileHullDamage * 10.0f;
    // A damage of 0.5 sets the slider to 5, while the number beside it still comes from 0.5.
    P::ShowStatRow(panel.missileHullDamageTxt, panel.missileHullDamageSlider, missileHullDamage, missileDamageShown);
    P::ShowStatRow(panel.energyUsageTxt, panel.energyUsageSlider, F(energyPerShot), F(energyPerShot));
}

// A sale pays actualPrice, so the list price and discount texts are hidden and the halved price
// stands alone with a plus sign.
void ComponentStats::ShowOwnedPrices(ComponentCommons& panel) {
    ShowTextObject(panel.actualPriceText, false);
    ShowTextObject(panel.discountText, false);
    // Within a press this asks for the click a second time, and the panel's frame check drops it.
    panel.PlayClickSound();
    if (panel.buyOrSellComponentText) panel.buyOrSellComponentText->text = sellComponent.GetLocalizedString();
    ShowText(panel.finalPriceText, "+" + std::to_string(actualPrice), Helper::allyColor);
    if (BuyComponentButton* button = panel.buyButton.get()) {
        button->isBuying = false;
        // The button sells by slot, not by icon: it looks for the icon in this object and uses its
        // key to erase the saved module.
        button->parentObject = gameObject().parentObject();
    }
}

void ComponentStats::ShowShopPrices(ComponentCommons& panel) {
    // Brings back the two texts that an owned icon hides.
    ShowTextObject(panel.actualPriceText, true);
    ShowTextObject(panel.discountText, true);
    BuyComponentButton* button = panel.buyButton.get();
    // A purchase saves this object's name as the module in the cargo slot, then destroys the
    // object, so the name must identify the module.
    if (button) button->selectedComponentBuy = &gameObject();
    if (panel.buyOrSellComponentText) panel.buyOrSellComponentText->text = buyComponent.GetLocalizedString();
    ShowText(panel.actualPriceText, std::to_string(actualPrice), Helper::enemyColor);
    // The discount is a whole number, so 0 falls to the other branch and reads "+0"; a surcharge
    // of 50, held as -50, reads "+50".
    if (discount >= 1) ShowText(panel.discountText, "-" + std::to_string(discount), Helper::allyColor);
    else ShowText(panel.discountText, "+" + std::to_string(-discount), Helper::enemyColor);
    ShowText(panel.finalPriceText, "-" + std::to_string(finalPrice), Helper::enemyColor);
    // Set last, when the icon to buy is already in place.
    if (button) button->isBuying = true;
}

}  // namespace fleet
