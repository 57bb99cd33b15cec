/*
 * Builds a small shop world in which the tests can price, buy and sell modules. A design struct
 * goes into a module builder, IconTemplate wraps the module in an icon, and Icon makes a live copy
 * under the panel and runs one frame, after which its prices and stats can be read. Money,
 * reputation, cargo and stock pass through Saves::allSaves, so a test sets them before the frame
 * or press that reads them. BuildModuleShop completes the same panel with info rows, cargo slots
 * and the action button, and has to run before a test uses those.
 */
#pragma once
// A station sector for the shop tests: the fleet parts of the sector fixture, the sector's map node
// (owner and station level), the catalogue of the kept object, the money counter, and module
// templates of every kind built by code as the content lays them out (module root, weapon child,
// shot or missile templates with their data). Templates stand under an inactive holder, so they
// never wake and their copies do.
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/DataAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/combat/BeamSpawner.h"
#include "game/combat/Missile.h"
#include "game/combat/MissileData.h"
#include "game/combat/MissileSpawner.h"
#include "game/combat/Projectile.h"
#include "game/combat/ProjectileData.h"
#include "game/combat/ProjectileSpawner.h"
#include "game/combat/RepairBeam.h"
#include "game/combat/ShipUpgrade.h"
#include "game/combat/TractorBeam.h"
#include "game/combat/Utility.h"
#include "game/galaxy/MapNodes.h"
#include "game/outfitting/BuyComponentButton.h"
#include "game/outfitting/ComponentCommons.h"
#include "game/outfitting/ComponentStats.h"
#include "game/outfitting/SlotInventory.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/GameResources.h"
#include "tests/sector/SectorFixture.h"

namespace fleet::testing {

// Figures for a gun's projectile data. Untouched, they give range 25 × 4 = 100, a mean recharge of
// 1.5, one fire, no damage and no energy cost, so a test sets only what it is about. The price
// table relies on these defaults.
struct GunDesign {
    int speed = 25;
    // Time until the shot is switched off; range is speed times this.
    float lifetime = 4.0f;
    int hullDamage = 0;
    int shieldDamage = 0;
    int energyDamage = 0;
    float minRecharge = 1.0f;
    float maxRecharge = 2.0f;
    int energyPerShot = 0;
    int minFires = 1;
    int maxFires = 1;
};

// Figures for a launcher. The defaults are the table's example missile: range 6 × 10 = 60, mean
// recharge 3, price 1565 at tier 2.
struct MissileDesign {
    float speed = 6.0f;
    float lifetime = 10.0f;
    float minRecharge = 2.0f;
    float maxRecharge = 4.0f;
    float rotateSpeed = 2.0f;
    int hullDamage = 3;
    int energyPerShot = 2;
    int minFires = 1;
    int maxFires = 1;
    // The one figure here that goes to the Missile component and not to its data.
    float missileHull = 2.0f;
};

// Figures for a beam, which has no data asset: they go straight onto the spawner. Range is given
// directly, not worked out from speed and lifetime.
struct BeamDesign {
    int shieldDamage = 0;
    float hullDamage = 0.0f;
    int range = 40;
    int energyPerShot = 0;
    float minRecharge = 2.0f;
    float maxRecharge = 4.0f;
};

// Base fixture of the shop tests. It holds plain pointers into the scene; info, cargo and
// buyButton stay null until BuildModuleShop, and panel until something first asks for it.
class OutfittingTest : public SectorTest {
protected:
    void SetUp() override {
        // The sector fixture goes first, as the anchor used further down comes from it.
        SectorTest::SetUp();
        // The stock compares this name with the stored SceneName to tell whether a kept stock
        // belongs to this station.
        FirstMonoScript::activeSceneName = "Level 7";
        Saves::allSaves.floats["Money"] = 10000.0f;
        engine::GameObject* money = engine::GameObject::Create("Money");
        money->AddComponent<engine::Text>();
        money->AddComponent<GameResources>();

        templates = engine::GameObject::Create("Templates");
        // Switched off before anything is put under it, so no template ever has an active parent.
        templates->SetActive(false);

        engine::GameObject* nodeObject = engine::GameObject::Create("Level 7");
        // Kept inactive so the map node serves as plain data, with owner and level set by hand.
        nodeObject->SetActive(false);
        node = nodeObject->AddComponent<MapNodes>();
        // Faction 1 owns the station unless a test clears this flag; with it set, faction 1's
        // reputation changes the final prices.
        node->isFaction1Area = true;
        node->stationLevel = 1;
        anchor->currentMapNode = node;

        engine::GameObject* keptObject = engine::GameObject::Create("Kept");
        keptObject->SetActive(false);
        catalogue = keptObject->AddComponent<DoNotDestroy>();
        // Set by hand, because the object is inactive and its component does not start to register
        // itself.
        DoNotDestroy::instance = catalogue;
        Frames(1);
    }

    void TearDown() override {
        // The scene name is static and would carry over into the next test.
        FirstMonoScript::activeSceneName.clear();
        SectorTest::TearDown();
    }

    // Writes the standing straight into the save. Call it before making an icon whose discount
    // matters, since that is worked out when the icon starts.
    void SetReputation(const std::string& key, int value) { Saves::allSaves.ints[key] = value; }

    engine::GameObject* Template(const std::string& name) {
        return engine::GameObject::Create(name, &templates->transform());
    }

public:
    // ---- module templates (public: test tables build them) ----

    engine::GameObject* GunModule(const std::string& name, const GunDesign& design, bool chaff = false) {
        auto data = std::make_shared<ProjectileData>();
        data->speed = design.speed;
        data->disableThisAfter = design.lifetime;
        data->hullDamage = design.hullDamage;
        data->shieldDamage = design.shieldDamage;
        data->energyDamage = design.energyDamage;
        data->minRechargeTime = design.minRecharge;
        data->maxRechargeTime = design.maxRecharge;
        data->energyPerShot = design.energyPerShot;
        data->minNumberOfFires = design.minFires;
        data->maxNumberOfFires = design.maxFires;
        // The shot is a template of its own beside the module, not a child of it; the spawner
        // refers to it. Figures are therefore found by way of module, spawner, shot and data.
        engine::GameObject* shot = Template(name + " Shot");
        auto* projectile = shot->AddComponent<Projectile>();
        projectile->projectileData = engine::Asset<ProjectileData>("ProjectileData/" + name, data);
        projectile->isChaff = chaff;
        engine::GameObject* root = Template(name);
        engine::GameObject* gun = engine::GameObject::Create("Gun", &root->transform());
        // The spawner sits on a child, so an icon has to search below the module's root to find
        // it.
        gun->AddComponent<ProjectileSpawner>()->projectilePrefab = shot;
        return root;
    }

    engine::GameObject* MissileModule(const std::string& name, const MissileDesign& design) {
        auto data = std::make_shared<MissileData>();
        data->speed = design.speed;
        data->disableThisAfter = design.lifetime;
        data->minRechargeTime = design.minRecharge;
        data->maxRechargeTime = design.maxRecharge;
        data->rotateSpeed = design.rotateSpeed;
        data->hullDamage = design.hullDamage;
        data->energyPerShot = design.energyPerShot;
        data->minNumberOfFires = design.minFires;
        data->maxNumberOfFires = design.maxFires;
        engine::GameObject* missileObject = Template(name + " Missile");
        auto* missile = missileObject->AddComponent<Missile>();
        missile->missileData = engine::Asset<MissileData>("MissileData/" + name, data);
        // Lives on the missile and not in the shared data, so it must be set apart from the
        // figures above.
        missile->missileHull = design.missileHull;
        engine::GameObject* root = Template(name);
        engine::GameObject* launcher = engine::GameObject::Create("Launcher", &root->transform());
        // Same chain as for a gun: the launcher child points to a separate missile template that
        // holds the data.
        launcher->AddComponent<MissileSpawner>()->missile = missileObject;
        return root;
    }

    engine::GameObject* BeamModule(const std::string& name, const BeamDesign& design) {
        engine::GameObject* root = Template(name);
        auto* beam = engine::GameObject::Create("Beam", &root->transform())->AddComponent<BeamSpawner>();
        // Shield damage is what separates the two beam kinds in the price table: with it the beam
        // is an attack beam, with hull damage alone an anti-missile beam.
        beam->shieldDamage = design.shieldDamage;
        beam->hullDamage = design.hullDamage;
        beam->range = design.range;
        beam->energyPerShot = design.energyPerShot;
        beam->minRechargeTime = design.minRecharge;
        beam->maxRechargeTime = design.maxRecharge;
        return root;
    }

    engine::GameObject* RepairModule(const std::string& name, bool shield, int repair, int range, int energyPerShot,
                                     float minRecharge, float maxRecharge) {
        engine::GameObject* root = Template(name);
        auto* beam = engine::GameObject::Create("Beam", &root->transform())->AddComponent<RepairBeam>();
        // Decides between ShieldRepairBeam and HullRepairBeam; the repair amount goes into the
        // same field for both.
        beam->isShieldRepairBeam = shield;
        beam->repair = repair;
        beam->range = range;
        beam->energyPerShot = energyPerShot;
        beam->minRechargeTime = minRecharge;
        beam->maxRechargeTime = maxRecharge;
        return root;
    }

    // Speed and range are fixed because the tests use this module for its tier alone, with list
    // prices of 1200, 1800 and 2500 at tiers 1, 3 and 4.
    engine::GameObject* TractorModule(const std::string& name) {
        engine::GameObject* root = Template(name);
        auto* beam = engine::GameObject::Create("Beam", &root->transform())->AddComponent<TractorBeam>();
        beam->speed = 12.0f;
        beam->range = 30;
        return root;
    }

    // `flag` 0 shield booster, 1 energy booster, anything else neither.
    engine::GameObject* BoosterModule(const std::string& name, int flag, float amount = 40.0f) {
        engine::GameObject* root = Template(name);
        // Boosters have no weapon child; the component sits on the module's root.
        auto* booster = root->AddComponent<Utility>();
        booster->isShieldBooster = flag == 0;
        booster->isEnergyBooster = flag == 1;
        // One amount for either kind. The flag decides which stat it becomes, such as energyBoost
        // for flag 1.
        booster->amount = amount;
        return root;
    }

    // `flag` 0 hull booster, 1 speed booster, 2 shield generator, 3 energy generator, 4 hangar bay
    // accelerator.
    engine::GameObject* UpgradeModule(const std::string& name, int flag, float amount = 20.0f) {
        engine::GameObject* root = Template(name);
        auto* upgrade = root->AddComponent<ShipUpgrade>();
        // Exactly one flag is true for 0 to 4, and none for any other number. The amount again
        // follows the flag, so flag 4 turns it into hangarBayAcc.
        upgrade->isHullBooster = flag == 0;
        upgrade->isSpeedBooster = flag == 1;
        upgrade->isShieldGen = flag == 2;
        upgrade->isEnergyGen = flag == 3;
        upgrade->isHangarBayAccelerator = flag == 4;
        upgrade->amount = amount;
        return root;
    }

    // A fighter whose record sits on the template itself: hull 30, turn rate 4, speeds 3 to 5, one
    // weapon slot, three fighters launched every 6 s.
    engine::GameObject* FighterModule(const std::string& name) {
        auto data = std::make_shared<ShipData>();
        data->hull = 30;
        data->rotateSpeed = 4.0f;
        data->minSpeed = 3.0f;
        data->maxSpeed = 5.0f;
        data->weaponSlots = 1;
        data->numberOfFighters = 3;
        data->waitBeforeSpawnFighter = 6;
        engine::GameObject* root = Template(name);
        // Has to be on the root: a ship controller on a child does not make the module a fighter
        // module.
        auto* fighter = root->AddComponent<ShipController>();
        fighter->shipData = engine::Asset<ShipData>("ShipData/" + name, data);
        fighter->isPlayerFighter = true;
        return root;
    }

protected:
    // ---- module icons ----

    // An icon template for the module, named like it, of that tier and research key.
    engine::GameObject* IconTemplate(engine::GameObject* module, int tier = 1, const std::string& researchKey = "",
                                     int setPrice = 0) {
        // Stands beside the module under the same name. Stock and cargo are saved by icon name, so
        // the name a test gives its module is also the one it finds in the save.
        engine::GameObject* icon = Template(module->name());
        icon->AddComponent<engine::Image>();
        icon->AddComponent<engine::Selectable>();
        auto* stats = icon->AddComponent<ComponentStats>();
        stats->mainPrefab = module;
        stats->number = tier;
        stats->researchKey = researchKey;
        // Overwritten when the kind and tier have a price, kept otherwise. Tests use it to see
        // whether pricing took place.
        stats->actualPrice = setPrice;
        // The first child, where the tests look for the tier's numeral.
        engine::GameObject* numeral = engine::GameObject::Create("Numeral", &icon->transform());
        numeral->AddComponent<engine::Text>();
        return icon;
    }

    // A page with the module info panel; icons made under it find the panel as they start.
    ComponentCommons* Panel() {
        // One page serves the whole test, so settings made on it, such as loadoutsPage, hold for
        // icons made later. A test that destroys the page must set panel to null to get a new one.
        if (panel) return panel;
        engine::GameObject* page = engine::GameObject::Create("Shop");
        panel = page->AddComponent<ComponentCommons>();
        return panel;
    }

    // A live copy of the icon template under the panel, started.
    ComponentStats* Icon(engine::GameObject* iconTemplate, bool shopIcon = true, engine::GameObject* parent = nullptr) {
        engine::GameObject* copy =
            engine::Instantiate(*iconTemplate, parent ? &parent->transform() : &Panel()->transform());
        // Gives the copy exactly the template's name, by which tests and saves know it.
        copy->SetName(iconTemplate->name());
        auto* stats = copy->GetComponent<ComponentStats>();
        // Must be set before the frame below, in which the icon starts: the flag decides between
        // the full price and the owned half.
        stats->isBuying = shopIcon;
        Frames(1);
        return stats;
    }

    ComponentStats* ShopIcon(engine::GameObject* module, int tier = 1) { return Icon(IconTemplate(module, tier)); }

    // ---- the module shop page ----

    // The module info panel with all its rows and texts, its action button inside the info area,
    // `cargoSlots` cargo slots and the sounds; the page shows no info until an icon is pressed.
    void BuildModuleShop(int cargoSlots = 3) {
        ComponentCommons& commons = *Panel();
        engine::GameObject& page = commons.gameObject();
        info = engine::GameObject::Create("Info", &page.transform());
        // Makes one stat row, hidden at first, with a value text and a slider below it, and stores
        // both in the commons fields passed by reference. The value comes before the slider among
        // the children.
        const auto row = [&](ComponentCommons::Row& rowField, ComponentCommons::Bar& sliderField, const std::string& name) {
            engine::GameObject* object = engine::GameObject::Create(name, &info->transform());
            object->SetActive(false);
            engine::GameObject::Create("Value", &object->transform())->AddComponent<engine::Text>();
            auto* slider = engine::GameObject::Create("Slider", &object->transform())->AddComponent<engine::Slider>();
            slider->SetMaxValue(1000.0f);
            rowField = object;
            sliderField = slider;
        };
        row(commons.energyDamageTxt, commons.energyDamageSlider, "Energy Damage");
        row(commons.hullDamageTxt, commons.hullDamageSlider, "Hull Damage");
        row(commons.shieldDamageTxt, commons.shieldDamageSlider, "Shield Damage");
        row(commons.missileHullTxt, commons.missileHullSlider, "Missile Hull");
        row(commons.speedTxt, commons.speedSlider, "Speed");
        row(commons.shipHullTxt, commons.shipHullSlider, "Ship Hull");
        row(commons.rotationSpeedTxt, commons.rotationSpeedSlider, "Rotation Speed");
        row(commons.rangeTxt, commons.rangeSlider, "Range");
        row(commons.shieldRepairTxt, commons.shieldRepairSlider, "Shield Repair");
        row(commons.hullRepairTxt, commons.hullRepairSlider, "Hull Repair");
        row(commons.rechargeTimeTxt, commons.rechargeTimeSlider, "Recharge Time");
        row(commons.shieldBoostTxt, commons.shieldBoostSlider, "Shield Boost");
        row(commons.energyBoostTxt, commons.energyBoostSlider, "Energy Boost");
        row(commons.maxShipsTxt, commons.maxShipsSlider, "Max Ships");
        row(commons.hullBoostTxt, commons.hullBoostSlider, "Hull Boost");
        row(commons.speedBoostTxt, commons.speedBoostSlider, "Speed Boost");
        row(commons.hangarBayAccTxt, commons.hangarBayAccSlider, "Hangar Bay Acc");
        row(commons.shieldRegenTxt, commons.shieldRegenSlider, "Shield Regen");
        row(commons.energyRegenTxt, commons.energyRegenSlider, "Energy Regen");
        row(commons.buildTimeTxt, commons.buildTimeSlider, "Build Time");
        row(commons.missileHullDamageTxt, commons.missileHullDamageSlider, "Missile Hull Damage");
        row(commons.energyUsageTxt, commons.energyUsageSlider, "Energy Usage");
        const auto textIn = [&](const std::string& name) {
            return engine::GameObject::Create(name, &info->transform())->AddComponent<engine::Text>();
        };
        commons.actualPriceText = textIn("Actual Price");
        commons.nameText = textIn("Name");
        commons.discountText = textIn("Discount");
        commons.finalPriceText = textIn("Final Price");
        commons.buyOrSellComponentText = textIn("Action Label");
        commons.componentDescriptionTxt = textIn("Description");
        commons.youDontHaveAShipWithHangar = engine::GameObject::Create("Hangar Note", &info->transform());
        commons.completeRelevantResearchFirst = engine::GameObject::Create("Research Note", &info->transform());
        commons.clickSound = Sound("Click Sound");
        // Hides the whole info area while no module is chosen, including the action button and
        // texts under it.
        commons.disableOnOpen = info;

        engine::GameObject* buttonObject = engine::GameObject::Create("Action", &info->transform());
        buyButton = buttonObject->AddComponent<BuyComponentButton>();
        cargo = engine::GameObject::Create("Cargo", &page.transform());
        // Named CargoSlot1 onwards, matching the save keys that Cargo reads, SlotCargoSlot1
        // onwards. Tests that fill the hold count on the default of three.
        for (int i = 1; i <= cargoSlots; ++i)
            engine::GameObject::Create("CargoSlot" + std::to_string(i), &cargo->transform())->AddComponent<SlotInventory>();
        buyButton->componentSlotsParent = cargo;
        buyButton->errorMessage = textIn("Error");
        // Hidden at the start, so that finding it active means a refusal was shown.
        buyButton->errorMessage->gameObject().SetActive(false);
        buyButton->successSound = Sound("Success Sound");
        buyButton->errorSound = Sound("Error Sound");
        // The same area is closed after a sale, which the trade tests check.
        buyButton->disableOnSell = info;
        buyButton->localizedTexts = engine::Asset<LocalizedTexts>("LocalizedTexts/Shared");
        buyButton->loadoutRedDot = engine::GameObject::Create("Loadout Red Dot");
        buyButton->loadoutRedDot->SetActive(false);
        commons.buyButton = buyButton;
        // The page was active while its components were added and their fields still empty.
        // Switching it off and on enables them again with everything in place, and the frame after
        // that lets the new objects start.
        page.SetActive(false);
        page.SetActive(true);
        Frames(1);
    }

    engine::AudioSource* Sound(const std::string& name) {
        auto* sound = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        sound->clip = engine::Asset<engine::AudioClip>("Sounds/Click");
        return sound;
    }

    // Puts the icon template into the catalogue the cargo slots rebuild from.
    void Catalogue(engine::GameObject* iconTemplate) { catalogue->inventoryNShopModulePrefabs.emplace_back(iconTemplate); }

    // A left press on the icon, as the event system delivers it.
    static void Press(ComponentStats& icon) {
        engine::PointerEventData press;
        press.button = engine::PointerEventData::InputButton::Left;
        icon.OnPointerDown(press);
    }

    // Slots count from 1. An empty slot reads as an empty string, which is what a sold module must
    // leave behind.
    std::string Cargo(int slot) const { return Saves::GetString("SlotCargoSlot" + std::to_string(slot)); }

    // Throws if the key is missing; SetUp puts 10000 there, and tests may change it but not erase
    // it.
    float Money() const { return Saves::allSaves.floats.at("Money"); }

    engine::GameObject* templates = nullptr;
    engine::GameObject* info = nullptr;
    engine::GameObject* cargo = nullptr;
    BuyComponentButton* buyButton = nullptr;
    MapNodes* node = nullptr;
    DoNotDestroy* catalogue = nullptr;
    ComponentCommons* panel = nullptr;
};

}  // namespace fleet::testing
