// The waypoint arrow template on the sector's off-screen layer of "Level 65": pointed at a marker
// far off the view it stands at the screen's edge, inside the screen; in view it goes.
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/sector/WaypointIndicator.h"
#include "tests/world/WorldFixture.h"

using fleet::testing::WorldTest;

namespace {

TEST_F(WorldTest, TheWaypointArrowStandsAtTheScreensEdgeWhileItsTargetIsOutOfView) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level 65"));
    // Lets the loaded scene run before its objects are looked up.
    Frames(2);
    engine::GameObject* layer = engine::GameObject::Find("Sector/Off-Screen Indicators");
    engine::GameObject* arrowTemplate = engine::Resources::Load("Indicators/Waypoint Arrow");
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(layer && arrowTemplate && camera);

    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->AddComponent<engine::SpriteRenderer>()->sprite = engine::Asset<engine::Sprite>("sprites/ui/SlotMarker");
    const engine::Vector3 view = camera->transform().position();
    // 500 units to the right at the view's own height, so only x should be held at an edge while y
    // stays mid-screen, as the checks below expect.
    marker->transform().SetPosition({view.x + 500.0f, view.y, 0.0f});
    engine::GameObject* copy = engine::Instantiate(*arrowTemplate, &layer->transform());
    auto* indicator = copy->GetComponent<fleet::WaypointIndicator>();
    ASSERT_NE(indicator, nullptr);
    // Set before SetActive, so the frames that follow already have a target.
    indicator->target = marker;
    copy->SetActive(true);
    Frames(3);
    ASSERT_TRUE(indicator->arrow && indicator->arrow->activeSelf());
    // The arrow's position is in world space; the canvas turns it into screen units comparable
    // with the screen's width and minX.
    const engine::Vector2 onScreen =
        layer->GetComponent<engine::Canvas>()->WorldToScreen(indicator->arrow->transform().position());
    // With a width of 1920 and a minX of 40, x must lie within 1 of 1880.
    EXPECT_NEAR(onScreen.x, static_cast<float>(engine::Screen::width()) - indicator->minX, 1.0f);
    // A zero margin would let the previous check pass with the arrow on the very border.
    EXPECT_GT(indicator->minX, 0.0f);
    EXPECT_NEAR(onScreen.y, static_cast<float>(engine::Screen::height()) / 2.0f, 2.0f);

    marker->transform().SetPosition({view.x, view.y, 0.0f});
    Frames(3);
    EXPECT_FALSE(indicator->arrow->activeSelf());
}

}  // namespace
