/*
 * Builds a small scene for scenery tests and offers helpers to fill and measure it. SetUp makes
 * the camera, its pan component and the parallax layers; MakeTemplate then supplies the objects
 * that MakeSpawner hands to a spawner. The spawner takes the pan component from SetUp, so the base
 * order has to be kept. Shown and Viewport read the result back.
 */
#include "tests/sector/SceneryFixture.h"

#include "engine/render/SpriteRenderer.h"

namespace fleet::testing {

using namespace engine;

void SceneryTest::SetUp() {
    EngineTest::SetUp();
    layers.clear();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Camera>();
    pan = cameraObject->AddComponent<DragCamera2D>();
    pan->locked = true;
    GameObject* background = GameObject::Create("Background");
    for (const char* name : {"Far", "Near"}) {
        layers.push_back(GameObject::Create(name, &background->transform()));
        ParallaxLayer layer;
        layer.layer = &layers.back()->transform();
        pan->parallaxLayers.push_back(layer);
    }
}

GameObject* SceneryTest::MakeTemplate(const std::string& name, bool asteroid, bool withSprite) {
    GameObject* original = GameObject::Create(name);
    // Deactivated before the components are added, so the template itself stays dormant and copies
    // are what come to life.
    original->SetActive(false);
    auto* deco = original->AddComponent<Deco>();
    deco->isAsteroid = asteroid;
    // The range is centred on 1, so copies may come out at half to one and a half times their
    // size.
    deco->minScale = 0.5f;
    deco->maxScale = 1.5f;
    if (withSprite) original->AddComponent<SpriteRenderer>()->sprite = Asset<Sprite>("sprites/scenery/Asteroid2");
    if (asteroid) GameObject::Create("Rock", &original->transform());
    return original;
}

DecoSpawner& SceneryTest::MakeSpawner(std::vector<GameObject*> decos, std::vector<GameObject*> asteroids) {
    auto* spawner = GameObject::Create("Deco Spawner")->AddComponent<DecoSpawner>();
    for (GameObject* d : decos) spawner->prefabs.emplace_back(d);
    for (GameObject* a : asteroids) spawner->AsteroidPrefabs.emplace_back(a);
    spawner->dragCamera2D = pan;
    // The templates and the pan are assigned before this frame, in which the spawner starts and
    // reads them.
    Frames(1);
    return *spawner;
}

Handle<ShipController> SceneryTest::ShipAt(Vector3 position) {
    GameObject* ship = GameObject::Create("Warship");
    ship->SetActive(false);
    ship->transform().SetPosition(position);
    return Handle<ShipController>(ship->AddComponent<ShipController>());
}

int SceneryTest::Shown(const std::vector<Handle<GameObject>>& pool) {
    int shown = 0;
    // An empty handle counts as not shown, so pools with destroyed members can be counted too.
    for (const auto& member : pool) shown += member && member->activeSelf() ? 1 : 0;
    return shown;
}

Vector3 SceneryTest::Viewport(const GameObject& object) const {
    return camera->WorldToViewportPoint(object.transform().position());
}

}  // namespace fleet::testing
