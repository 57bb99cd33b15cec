#pragma once
// The one object kept across every scene load: the catalogue of templates that shops, slots and
// AI ships draw from, loaded once from the resource folders, and the play-time record.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/outfitting/BuyShipStats.h"
#include "game/state/JsonDataService.h"

namespace fleet {

class DoNotDestroy : public engine::Component {
    ENGINE_COMPONENT(DoNotDestroy, engine::Component)
public:
    using Templates = std::vector<engine::Handle<engine::GameObject>>;
    using ShipCards = std::vector<engine::Handle<BuyShipStats>>;

    static inline engine::Handle<DoNotDestroy> instance;

    SectorsVisited sectorsVisitedScript;

    ENGINE_FIELD(Templates, inventoryNShopModules1);
    ENGINE_FIELD(Templates, inventoryNShopModules2);
    ENGINE_FIELD(Templates, inventoryNShopModules3);
    ENGINE_FIELD(Templates, inventoryNShopModules4);
    ENGINE_FIELD(Templates, inventoryNShopModulePrefabs);
    ENGINE_FIELD(Templates, weaponPrefabs1To3);
    ENGINE_FIELD(Templates, weaponPrefabs4);
    ENGINE_FIELD(Templates, utilityPrefabs);
    ENGINE_FIELD(Templates, upgradePrefabs);
    ENGINE_FIELD(Templates, allInventoryShipCards);
    ENGINE_FIELD(Templates, formationCards);
    ENGINE_FIELD(Templates, allShipShopCards);
    ENGINE_FIELD(ShipCards, f1StationShips);
    ENGINE_FIELD(ShipCards, f2StationShips);
    ENGINE_FIELD(ShipCards, pirateStationShips);

    // Seconds played: the stored total plus the real seconds since the application started.
    float TotalTime() const;
    // The resource folders the catalogue is loaded from, in their order.
    static std::vector<std::string> CatalogueFolders();

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

private:
    void ReadPlayTime();
    void LoadCatalogue();
    void SortShipCardsByStation();

    std::unique_ptr<IDataService> dataService = std::make_unique<JsonDataService>();
    // Set when the play-time file exists but cannot be read: it is then never written over.
    bool playTimeUnreadable = false;
};

}  // namespace fleet
