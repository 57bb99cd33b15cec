#pragma once
// A sector's scenery on its own: a main camera with two background layers, a spawner and
// decoration and asteroid templates made by code.
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DragCamera2D.h"
#include "game/combat/ShipController.h"
#include "game/sector/Deco.h"
#include "game/sector/DecoSpawner.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {

class SceneryTest : public EngineTest {
protected:
    void SetUp() override;

    // An inactive template; an asteroid has a spinning first child.
    engine::GameObject* MakeTemplate(const std::string& name, bool asteroid, bool withSprite = false);
    // Builds the spawner from the templates given and lets it start.
    DecoSpawner& MakeSpawner(std::vector<engine::GameObject*> decos, std::vector<engine::GameObject*> asteroids);
    // A roster ship standing at a point (its object stays asleep).
    engine::Handle<ShipController> ShipAt(engine::Vector3 position);

    static int Shown(const std::vector<engine::Handle<engine::GameObject>>& pool);
    engine::Vector3 Viewport(const engine::GameObject& object) const;

    engine::Camera* camera = nullptr;
    engine::DragCamera2D* pan = nullptr;
    std::vector<engine::GameObject*> layers;
};

}  // namespace fleet::testing
