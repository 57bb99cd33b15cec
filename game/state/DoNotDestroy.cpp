#include "game/state/DoNotDestroy.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"

namespace fleet {

static engine::ResetHook resetStatics([] { DoNotDestroy::instance.reset(); });

namespace {

DoNotDestroy::Templates LoadFolder(const std::string& folder) {
    DoNotDestroy::Templates templates;
    for (engine::GameObject* root : engine::Resources::LoadAll(folder)) templates.emplace_back(root);
    return templates;
}

void Append(DoNotDestroy::Templates& to, const DoNotDestroy::Templates& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

float DoNotDestroy::TotalTime() const { return engine::Time::realtimeSinceStartup() + sectorsVisitedScript.totalTime; }

void DoNotDestroy::Awake() {
    instance = this;
    sectorsVisitedScript = SectorsVisited();
    engine::DontDestroyOnLoad(&gameObject());
}

void DoNotDestroy::Start() {
    ReadPlayTime();
    LoadCatalogue();
    SortShipCardsByStation();
}

void DoNotDestroy::ReadPlayTime() {
    if (!engine::Files::Exists(JsonDataService::FullPath(kSectorsVisitedFile))) return;
    try {
        sectorsVisitedScript = dataService->LoadData<SectorsVisited>(kSectorsVisitedFile, false);
    } catch (const std::exception&) {
        playTimeUnreadable = true;  // logged by the data service
    }
}

void DoNotDestroy::LoadCatalogue() {
    inventoryNShopModules1 = LoadFolder("InventoryComponents/1");
    inventoryNShopModules2 = LoadFolder("InventoryComponents/2");
    inventoryNShopModules3 = LoadFolder("InventoryComponents/3");
    inventoryNShopModules4 = LoadFolder("InventoryComponents/4");
    inventoryNShopModulePrefabs.clear();
    for (const Templates* tier : {&inventoryNShopModules1, &inventoryNShopModules2, &inventoryNShopModules3,
                                  &inventoryNShopModules4})
        Append(inventoryNShopModulePrefabs, *tier);
    Append(inventoryNShopModulePrefabs, LoadFolder("InventoryComponents/Fighter Modules"));
    weaponPrefabs1To3.clear();
    for (const char* folder : {"WeaponMain/1", "WeaponMain/2", "WeaponMain/3"})
        Append(weaponPrefabs1To3, LoadFolder(folder));
    weaponPrefabs4 = LoadFolder("WeaponMain/4");
    utilityPrefabs = LoadFolder("UtilityMain");
    upgradePrefabs = LoadFolder("Upgrades");
    allInventoryShipCards = LoadFolder("Inventory Ships");
    formationCards = LoadFolder("Formation Cards");
    allShipShopCards = LoadFolder("Ship Shop Prefabs");
}

void DoNotDestroy::SortShipCardsByStation() {
    f1StationShips.clear();
    f2StationShips.clear();
    pirateStationShips.clear();
    for (const auto& card : allShipShopCards) {
        auto* stats = card->GetComponent<BuyShipStats>();
        if (!stats) {
            engine::Log::Error("DoNotDestroy: the ship card " + card->name() + " has no BuyShipStats");
            continue;
        }
        if (stats->canSpawnInF1Station) f1StationShips.emplace_back(stats);
        if (stats->canSpawnInF2Station) f2StationShips.emplace_back(stats);
        if (stats->canSpawnInPirateStation) pirateStationShips.emplace_back(stats);
    }
}

void DoNotDestroy::OnApplicationQuit() {
    if (playTimeUnreadable) {
        engine::Log::Error(std::string("DoNotDestroy: ") + kSectorsVisitedFile +
                           " could not be read at start; the play time of this run is not written over it");
        return;
    }
    sectorsVisitedScript.totalTime = TotalTime();
    dataService->SaveData(kSectorsVisitedFile, sectorsVisitedScript, false);
}

}  // namespace fleet
