#include "game/state/GameSetup.h"

#include "engine/app/ScreenHooks.h"
#include "engine/content/AssetPaths.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/galaxy/GalaxyTable.h"
#include "game/galaxy/SectorScenes.h"
#include "game/outfitting/BuyShipStats.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/GPSave.h"
#include "game/state/StateDumpSections.h"

namespace fleet {

namespace {

// The kept object's catalogue: no folder may be empty, and every ship-shop card carries the flags
// by which the stations' lists are sorted.
void CheckCatalogue(std::vector<std::string>& errors) {
    for (const auto& folder : DoNotDestroy::CatalogueFolders()) {
        auto templates = engine::Resources::LoadAll(folder);
        if (templates.empty()) errors.push_back("resources/" + folder + ": the template catalogue needs this folder filled");
        if (folder != "Ship Shop Prefabs") continue;
        for (engine::GameObject* card : templates)
            if (!card->GetComponent<BuyShipStats>())
                errors.push_back("resources/" + engine::Resources::NameOf(card) + ".json: a ship-shop card has no BuyShipStats");
    }
}

// The galaxy table, read as the game reads it: a table it cannot use leaves the game without its
// sector scenes, which the scene checks then never see.
void CheckGalaxyTable(std::vector<std::string>& errors) {
    auto path = engine::AssetPaths::Find(std::string(GalaxyTable::kAssetPath));
    if (!path) {
        errors.push_back(std::string(GalaxyTable::kAssetPath) + ": the galaxy table is missing");
        return;
    }
    engine::LogCapture log;
    if (GalaxyTable::Load(*path)) return;
    for (const engine::LogLine& line : log.Lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
}

}  // namespace

void SetLayerCollisions() {
    for (int layer = 0; layer < engine::Physics2D::kLayerCount; ++layer)
        if (layer != kMapPlaneLayer) engine::Physics2D::IgnoreLayerCollision(kMapPlaneLayer, layer);
    engine::Physics2D::IgnoreLayerCollision(kShotLayer, kShotLayer);
}

engine::AppConfig GameAppConfig() {
    engine::AppConfig config;
    config.title = "Fleet";
    config.firstScene = "Splash";
    // The cloud stand-in's failure switches, for trying the game's answers to a failing cloud.
    config.acceptsFlag = [](const std::string& flag, std::string& problem) {
        return engine::CloudSaveService::IsArgument(flag, problem);
    };
    config.configureFromArgs = [](const std::vector<std::string>& args) { GPSave::SetServiceArguments(args); };
    config.usage = engine::CloudSaveService::kArgumentsUsage;
    config.registerContent = [] {
        static const bool added = (engine::ContentCheck::Add("template catalogue", CheckCatalogue),
                                   engine::ContentCheck::Add("galaxy table", CheckGalaxyTable), true);
        (void)added;
        RegisterSectorScenes();
        SetLayerCollisions();
        AddStateDumpSections();
    };
    return config;
}

}  // namespace fleet
