/*
 * Checks when a sprite renderer counts as seen by the camera and what its object is told about it.
 * A probe component next to the renderer logs the callbacks in order, while the tests move the
 * sprite, switch the renderer or widen the camera. Each change is followed by at least one frame
 * before it is checked, because the tests rely on a frame to bring visibility up to date.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class VisibilityProbe : public Component {
    ENGINE_COMPONENT(VisibilityProbe, Component)
public:
    std::vector<std::string> events;
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
};

class Visibility : public fleet::testing::RenderTest {};

// Headless: nothing is drawn, but visibility follows the camera every frame.
TEST_F(Visibility, RendererTellsItsObjectWhenItEntersAndLeavesTheView) {
    SpriteRenderer* s = AddSprite("S", {0, 0, 0}, "sprites/Box");
    auto* probe = s->gameObject().AddComponent<VisibilityProbe>();
    Frames(1);
    EXPECT_TRUE(s->isVisible());
    s->transform().SetPosition({30, 0, 0});
    Frames(1);
    EXPECT_FALSE(s->isVisible());
    // Partly in view still counts: the view ends at x = 5, the box reaches 1 past its centre.
    s->transform().SetPosition({5.8f, 0, 0});
    Frames(1);
    EXPECT_TRUE(s->isVisible());
    // Two more frames in view must add nothing to the log: only a change is told.
    Frames(2);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

TEST_F(Visibility, ASwitchedOffRendererIsNotSeenAndNotToldSo) {
    SpriteRenderer* s = AddSprite("S", {0, 0, 0}, "sprites/Box");
    auto* probe = s->gameObject().AddComponent<VisibilityProbe>();
    Frames(1);
    s->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(s->isVisible());
    // Coming back on is told as a second "visible", although no "invisible" came between.
    s->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"visible", "visible"}));
}

TEST_F(Visibility, ZoomingOutBringsFarRenderersIntoView) {
    SpriteRenderer* s = AddSprite("S", {20, 0, 0}, "sprites/Box");
    Frames(1);
    EXPECT_FALSE(s->isVisible());
    camera->orthographicSize = 12;
    Frames(1);
    EXPECT_TRUE(s->isVisible());
}

}  // namespace
