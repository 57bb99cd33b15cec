#include "game/state/GameSetup.h"

#include "engine/app/ScreenHooks.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/galaxy/SectorScenes.h"
#include "game/outfitting/BuyShipStats.h"
#include "game/state/DoNotDestroy.h"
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
    config.registerContent = [] {
        static const bool added = (engine::ContentCheck::Add("template catalogue", CheckCatalogue), true);
        (void)added;
        RegisterSectorScenes();
        SetLayerCollisions();
        AddStateDumpSections();
    };
    return config;
}

}  // namespace fleet
