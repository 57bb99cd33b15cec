#pragma once
// A fresh engine with the game's content registered as at start-up: every scene, the sector family
// and the physics layers.
#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/galaxy/GalaxyTable.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {

class WorldTest : public EngineTest {
protected:
    void SetUp() override;

    // The committed galaxy table.
    static const GalaxyTable& Table();
    // An object of a scene that was built but is not live, by its path from the scene's root.
    static engine::GameObject* At(const engine::Scene& scene, const std::string& path);
    // Builds a registered scene without waking it; fails the test on any problem.
    std::unique_ptr<engine::Scene> Build(const std::string& name);
};

}  // namespace fleet::testing
