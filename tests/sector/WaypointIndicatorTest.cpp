/*
 * Drives a waypoint indicator on a screen of fixed size and reads back where its arrow stands. The
 * fixture builds a canvas layer with the indicator and its arrow, and a target with a sprite in
 * the world; the tests move or destroy the target, run two frames and look at the arrow. The
 * fixture hands over the target but not the arrow, which the indicator has to find among its
 * children.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/sector/WaypointIndicator.h"
#include "tests/sector/SectorFixture.h"

using namespace engine;
using fleet::WaypointIndicator;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The camera shows 60 units above and below its centre: 5 pixels a unit.
constexpr float kPixelsPerUnit = 5.0f;

// The indicator stands at the middle of a screen layer; its first child is the 40 x 20 arrow.
class WaypointIndicatorTest : public fleet::testing::SectorTest {
protected:
    // The old screen size is noted and the new one set before the sector is built, so that nothing
    // is laid out for another size first.
    void SetUp() override {
        widthBefore = Screen::width();
        heightBefore = Screen::height();
        Screen::SetSize(kWidth, kHeight);
        SectorTest::SetUp();
        layer = GameObject::Create("Indicator Layer");
        layer->AddComponent<RectTransform>();
        layer->AddComponent<Canvas>();
        target = GameObject::Create("Waypoint");
        target->AddComponent<SpriteRenderer>()->sprite = Asset<Sprite>("sprites/ui/Panel");
        GameObject* holder = GameObject::Create("Waypoint Indicator", &layer->transform());
        holder->AddComponent<RectTransform>();
        GameObject* arrow = GameObject::Create("Arrow", &holder->transform());
        // The arrow starts hidden, so a test that sees it shown knows that the indicator turned it
        // on.
        arrow->SetActive(false);
        arrow->AddComponent<RectTransform>()->SetSizeDelta({40.0f, 20.0f});
        arrow->AddComponent<Image>();
        indicator = holder->AddComponent<WaypointIndicator>();
        indicator->target = target;
        Frames(2);
    }

    // The screen size outlives the test, so it is put back for the tests that follow, after the
    // sector is gone.
    void TearDown() override {
        SectorTest::TearDown();
        Screen::SetSize(widthBefore, heightBefore);
    }

    // Also false while the indicator has no arrow yet, so it can be called at any time after
    // SetUp.
    bool ArrowShown() const { return indicator->arrow && indicator->arrow->activeSelf(); }

    Vector2 ArrowOnScreen() const {
        return layer->GetComponent<Canvas>()->WorldToScreen(indicator->arrow->transform().position());
    }

    int widthBefore = 0, heightBefore = 0;
    GameObject* layer = nullptr;
    GameObject* target = nullptr;
    WaypointIndicator* indicator = nullptr;
};

struct Edge {
    Vector3 world;
    Vector2 screen;
};

// Half the arrow's 40 x 20 pixels in from each edge, turned away from the indicator's own place.
TEST_F(WaypointIndicatorTest, AnOffScreenTargetsArrowStandsAtTheNearestInnerBorderEveryFrame) {
    EXPECT_EQ(indicator->arrowImage.get(), indicator->arrow->GetComponent<Image>());
    // The arrow's middle stays 20 pixels from the sides and 10 from top and bottom: x runs from 20
    // to 780 and y from 10 to 590. A coordinate that is in range is kept, so a world y of 10 gives
    // 350 and a world x of -20 gives 300.
    for (Edge e : {Edge{{1000.0f, 10.0f, 0.0f}, {780.0f, 300.0f + 10.0f * kPixelsPerUnit}},
                   Edge{{1000.0f, 1000.0f, 0.0f}, {780.0f, 590.0f}}, Edge{{-1000.0f, -1000.0f, 0.0f}, {20.0f, 10.0f}},
                   Edge{{-20.0f, 500.0f, 0.0f}, {400.0f - 20.0f * kPixelsPerUnit, 590.0f}}}) {
        target->transform().SetPosition(e.world);
        Frames(2);
        ASSERT_TRUE(ArrowShown());
        EXPECT_NEAR(indicator->pos.x, e.screen.x, 0.5f) << e.world.x << "," << e.world.y;
        EXPECT_NEAR(indicator->pos.y, e.screen.y, 0.5f) << e.world.x << "," << e.world.y;
        EXPECT_NEAR(ArrowOnScreen().x, e.screen.x, 0.5f);
        EXPECT_NEAR(ArrowOnScreen().y, e.screen.y, 0.5f);
        const Transform& arrow = indicator->arrow->transform();
        const Vector3 toIndicator = (indicator->transform().position() - arrow.position()).normalized();
        // A dot product of 1 means that the arrow's right axis points straight back at the
        // indicator.
        EXPECT_NEAR(Vector3::Dot(arrow.right(), toIndicator), 1.0f, 1e-3f);
    }
}

TEST_F(WaypointIndicatorTest, TheArrowGoesWhileTheTargetIsInViewAndOnceItIsDestroyed) {
    target->transform().SetPosition({1000.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(ArrowShown());
    target->transform().SetPosition({0.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_FALSE(ArrowShown());
    target->transform().SetPosition({-1000.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(ArrowShown());
    // The target is destroyed while out of view with the arrow showing, so the arrow must go
    // because the target is gone and not because it came into view.
    Destroy(target);
    Frames(2);
    EXPECT_FALSE(ArrowShown());
}

}  // namespace
