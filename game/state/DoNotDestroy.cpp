/*
 * Keeps one object alive across scene loads, fills its template lists from the resource folders
 * and carries the play time from one run to the next. Awake publishes the instance with an empty
 * play-time record; Start then reads the stored record, loads the catalogue and sorts the ship
 * cards, which needs the loaded cards. At quit the time of this run is added and saved.
 */
#include "game/state/DoNotDestroy.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"

namespace fleet {

static engine::ResetHook resetDoNotDestroyStatics([] { DoNotDestroy::instance.reset(); });

namespace {

// Each folder's templates join the members named, in folder order.
struct CatalogueSource {
    const char* folder;
    // Pointers to members let one table drive both the clearing and the loading of the lists.
    std::vector<DoNotDestroy::Templates DoNotDestroy::*> members;
};

const std::vector<CatalogueSource>& Sources() {
    using D = DoNotDestroy;
    // A folder may feed several lists and a list may draw on several folders:
    // InventoryComponents/1 fills its own list and the joint one, while WeaponMain/1 to 3 share a
    // list. The row order sets the order inside a shared list.
    static const std::vector<CatalogueSource> sources = {
        {"InventoryComponents/1", {&D::inventoryNShopModules1, &D::inventoryNShopModulePrefabs}},
        {"InventoryComponents/2", {&D::inventoryNShopModules2, &D::inventoryNShopModulePrefabs}},
        {"InventoryComponents/3", {&D::inventoryNShopModules3, &D::inventoryNShopModulePrefabs}},
        {"InventoryComponents/4", {&D::inventoryNShopModules4, &D::inventoryNShopModulePrefabs}},
        {"InventoryComponents/Fighter Modules", {&D::inventoryNShopModulePrefabs}},
        {"WeaponMain/1", {&D::weaponPrefabs1To3}},
        {"WeaponMain/2", {&D::weaponPrefabs1To3}},
        {"WeaponMain/3", {&D::weaponPrefabs1To3}},
        {"WeaponMain/4", {&D::weaponPrefabs4}},
        {"UtilityMain", {&D::utilityPrefabs}},
        {"Upgrades", {&D::upgradePrefabs}},
        {"Inventory Ships", {&D::allInventoryShipCards}},
        {"Formation Cards", {&D::formationCards}},
        {"Ship Shop Prefabs", {&D::allShipShopCards}},
    };
    return sources;
}

}  // namespace

std::vector<std::string> DoNotDestroy::CatalogueFolders() {
    std::vector<std::string> folders;
    for (const auto& source : Sources()) folders.push_back(source.folder);
    return folders;
}

// Right only while totalTime still holds the stored total. With 3600 seconds stored and 120 since
// the start, it returns 3720.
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
    // A missing file is no failure: the total stays at its initial value and the flag stays false,
    // so quitting creates the file.
    if (!engine::Files::Exists(JsonDataService::FullPath(kSectorsVisitedFile))) return;
    try {
        sectorsVisitedScript = dataService->LoadData<SectorsVisited>(kSectorsVisitedFile, false);
    } catch (const std::exception&) {
        playTimeUnreadable = true;  // logged by the data service
    }
}

void DoNotDestroy::LoadCatalogue() {
    // All lists are emptied in a pass of their own. Clearing inside the loading loop would throw
    // away what an earlier folder had put into a shared list.
    for (const auto& source : Sources())
        for (auto member : source.members) (this->*member).clear();
    for (const auto& source : Sources()) {
        auto templates = engine::Resources::LoadAll(source.folder);
        for (auto member : source.members) (this->*member).insert((this->*member).end(), templates.begin(), templates.end());
    }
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
        // The three tests are independent, so a card can be sold at several stations or at none.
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
    // From here on the record includes this run, so a further call of TotalTime would count its
    // seconds twice.
    sectorsVisitedScript.totalTime = TotalTime();
    dataService->SaveData(kSectorsVisitedFile, sectorsVisitedScript, false);
}

}  // namespace fleet
