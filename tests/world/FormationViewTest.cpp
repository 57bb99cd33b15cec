// The formation page of "Level 65": its cards are world sprites, so nothing the page draws on the
// interface may lie over them, and they draw over the ships and effects of the paused field.
#include <gtest/gtest.h>

#include <array>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/state/PageManager.h"
#include "tests/world/WorldFixture.h"

using fleet::testing::WorldTest;

namespace {

// The view's centre and the cards' default places on the page.
constexpr std::array<engine::Vector3, 5> kCardPlaces{{{0, 0, 0}, {0, 4, 0}, {12, 0, 0}, {-12, 0, 0}, {0, -10, 0}}};

bool AboveTheField(const engine::Renderer& r) {
    return engine::SortingLayers::Order(r.sortingLayerName) > engine::SortingLayers::Order("Effects");
}

TEST_F(WorldTest, NoVisibleGraphicOfTheFormationPageCoversTheCardPlaces) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level 65"));
    Frames(2);
    engine::GameObject* manager = engine::GameObject::Find("Page Manager");
    engine::GameObject* cameraObject = engine::GameObject::Find("Main Camera");
    ASSERT_TRUE(manager && cameraObject);
    engine::Transform* page = manager->transform().Find("Formation Page");
    engine::Transform* view = cameraObject->transform().Find("Formation View");
    ASSERT_TRUE(page && view);
    page->gameObject().SetActive(true);
    view->gameObject().SetActive(true);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->orthographicSize = fleet::PageManager::kPauseCamSize;
    engine::Canvas::ForceUpdateCanvases();

    for (const engine::Vector3& place : kCardPlaces) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(view->TransformPoint(place));
        for (engine::Graphic* graphic : page->gameObject().GetComponentsInChildren<engine::Graphic>(false)) {
            if (!graphic->enabled() || graphic->color.a <= 0.0f) continue;
            EXPECT_FALSE(graphic->rectTransform()->ContainsScreenPoint({screen.x, screen.y}))
                << graphic->gameObject().Path() << " lies over the card place " << place.x << "," << place.y;
        }
    }
    for (engine::Renderer* r : view->gameObject().GetComponentsInChildren<engine::Renderer>(true))
        EXPECT_TRUE(AboveTheField(*r)) << r->gameObject().Path() << " on " << r->sortingLayerName;
}

TEST_F(WorldTest, EveryFormationCardDrawsOverTheFieldAndItsNumberOverItsPicture) {
    for (engine::GameObject* card : engine::Resources::LoadAll("Formation Cards")) {
        for (engine::Renderer* r : card->GetComponentsInChildren<engine::Renderer>(true)) {
            EXPECT_TRUE(AboveTheField(*r)) << card->name() << ": " << r->gameObject().name();
            // The number stays readable over a card being dragged (card 5, picture 6).
            if (dynamic_cast<engine::TextMesh*>(r)) {
                EXPECT_GT(r->sortingOrder, 6) << card->name();
            }
        }
    }
}

}  // namespace
