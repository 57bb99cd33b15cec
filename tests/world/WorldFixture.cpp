/*
 * Registers the game's content on top of the engine fixture, then lets a test build a scene by
 * name and reach its objects by path. Build reports each error as a test failure yet still hands
 * back the scene pointer.
 */
#include "tests/world/WorldFixture.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/content/AssetPaths.h"
#include "engine/core/Transform.h"
#include "game/state/GameSetup.h"

namespace fleet::testing {

void WorldTest::SetUp() {
    EngineTest::SetUp();
    GameAppConfig().registerContent();
}

const GalaxyTable& WorldTest::Table() {
    // Loaded on the first call and then shared; a failed load is kept too, so later calls throw
    // again.
    static const std::optional<GalaxyTable> table = [] {
        auto path = engine::AssetPaths::Find(std::string(GalaxyTable::kAssetPath));
        return path ? GalaxyTable::Load(*path) : std::nullopt;
    }();
    if (!table) throw std::runtime_error("the galaxy table cannot be read");
    return *table;
}

engine::GameObject* WorldTest::At(const engine::Scene& scene, const std::string& path) {
    std::string rootName = path.substr(0, path.find('/'));
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (root->name() != rootName) continue;
        if (rootName.size() == path.size()) return root;
        // For "A/B/C" the root is "A" and Find gets "B/C".
        if (engine::Transform* t = root->transform().Find(path.substr(rootName.size() + 1))) return &t->gameObject();
    }
    return nullptr;
}

std::unique_ptr<engine::Scene> WorldTest::Build(const std::string& name) {
    std::vector<std::string> errors;
    auto scene = engine::SceneRegistry::Build(name, errors);
    for (const auto& e : errors) ADD_FAILURE() << name << ": " << e;
    return scene;
}

}  // namespace fleet::testing
