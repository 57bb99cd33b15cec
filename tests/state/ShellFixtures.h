#pragma once
// The shell's fixture scenes: a splash scene, "Main Menu", "Tutorial", "Level 65" and sectors
// "Shell Sector", "Shell Sector B" and "Shell Vorrax", each with the page manager, the scene loader,
// their pages and the fade; and the kept object's cloud components.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/content/AssetPaths.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/galaxy/SectorScenes.h"
#include "game/state/CloudLoadGame.h"
#include "game/state/GPSave.h"
#include "game/state/LevelLoader.h"
#include "game/state/PageManager.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {

// The fixtures' sectors count as sector scenes, which a save may name.
inline void UseShellFixturesBeforeTheGamesContent() {
    engine::AssetPaths::ResetRoots();
    auto roots = engine::AssetPaths::Roots();
    roots.insert(roots.begin(), std::string(FLEET_TEST_DATA_DIR) + "/shell");
    engine::AssetPaths::SetRoots(roots);
    for (const char* sector : {"Level 65", "Shell Sector", "Shell Sector B", "Shell Vorrax"})
        AddSectorSceneForTesting(sector);
}

class ShellTest : public EngineTest {
protected:
    static constexpr const char* kManagers = "Interface/Managers";

    void SetUp() override {
        EngineTest::SetUp();
        UseShellFixturesBeforeTheGamesContent();
        // The cloud components live on the kept object of the splash scene.
        engine::GameObject* keep = engine::GameObject::Create("Keep");
        keep->AddComponent<GPSave>();
        keep->AddComponent<CloudLoadGame>();
        engine::DontDestroyOnLoad(keep);
    }
    // Loads a fixture scene between frames and runs its first frame.
    void Enter(const std::string& scene) {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene)) << scene;
        Frames(1);
    }
    // Asks the scene loader for a scene and runs frames until it is live.
    void Travel(const std::string& scene, int frames = 6) {
        LevelLoader::instance->LoadLevelUsingString(scene);
        Frames(frames);
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    static PageManager& Pages() { return *engine::FindObjectOfType<PageManager>(); }
    // The object at that path of the scene, shown or not.
    static engine::GameObject& Object(const std::string& path) {
        engine::GameObject* found = nullptr;
        engine::World::Get().ForEachObject(
            [&](engine::GameObject& o) {
                if (!found && o.Path() == path) found = &o;
            },
            true);
        if (!found) throw std::runtime_error("no object at " + path);
        return *found;
    }
    template <class T>
    static T& Get(const std::string& path) {
        T* component = Object(path).GetComponent<T>();
        if (!component) throw std::runtime_error("no component at " + path);
        return *component;
    }
};

}  // namespace fleet::testing
