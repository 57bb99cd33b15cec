/*
 * Drives DragCamera2D with fed mouse, wheel and touch input and checks where the camera ends up
 * and how far it is zoomed. Each Step begins an input frame, feeds the events and runs one engine
 * frame, so a gesture is a series of steps whose order matters. Expected distances come from
 * pixels moved times 0.05 world units. The time scale and the pointer-over-interface check are
 * shared by the whole program, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "engine/render/DragCamera2D.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// 200 × 100 pixels at orthographic size 2.5: 0.05 world units per pixel.
class DragCamera : public fleet::testing::RenderTest {
protected:
    // The base set-up has to run first because it makes the camera the component is added to. The
    // pointer is then parked at mid-screen, away from the edges, where it would pan the view by
    // itself.
    void SetUp() override {
        RenderTest::SetUp();
        drag = camera->gameObject().AddComponent<DragCamera2D>();
        drag->minZoom = 0.5f;
        Step([] { Input::FeedMouseMove({100, 50}); });
    }
    // The check is static and would outlive this test's component, so it is taken out before the
    // world goes down.
    void TearDown() override {
        DragCamera2D::SetPointerOverInterface(nullptr);
        RenderTest::TearDown();
    }
    // One frame with the given input fed at its start, as the window backend does.
    void Step(const std::function<void()>& feed) {
        Input::BeginFrame();
        feed();
        Frames(1);
    }
    Vector2 CameraAt() const { return camera->transform().position(); }

    DragCamera2D* drag = nullptr;
};

// Takes three frames: press at the start point, move with the button held, release. The move has a
// frame of its own, so the drag has a pressed position to measure from. Step is a member of the
// fixture, so callers pass it in wrapped in a lambda.
void MiddleDrag(std::function<void(std::function<void()>)> step, Vector2 from, Vector2 to) {
    step([&] {
        Input::FeedMouseMove(from);
        Input::FeedMouseButton(2, true);
    });
    step([&] { Input::FeedMouseMove(to); });
    step([] { Input::FeedMouseButton(2, false); });
}

TEST_F(DragCamera, MiddleDragMovesTheWorldWithThePointer) {
    MiddleDrag([&](auto f) { Step(f); }, {100, 50}, {140, 30});
    // The pointer goes 40 pixels right and 20 down, which is 2 and 1 world units. The camera goes
    // the opposite way, left and up, which keeps the grabbed point under the pointer.
    EXPECT_NEAR(CameraAt().x, -2.0f, 1e-4f);
    EXPECT_NEAR(CameraAt().y, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->transform().position().z, -10.0f);
}

TEST_F(DragCamera, DragSpeedScalesThePan) {
    drag->dragSpeed = 2.0f;
    MiddleDrag([&](auto f) { Step(f); }, {100, 50}, {110, 50});
    // 10 pixels are 0.5 units, doubled by the drag speed.
    EXPECT_NEAR(CameraAt().x, -1.0f, 1e-4f);
}

struct BlockedCase {
    const char* name;
    std::function<void(DragCamera2D&)> block;
};

TEST_F(DragCamera, LockedOrOverTheInterfaceNothingMoves) {
    const BlockedCase cases[] = {
        {"locked by a cinematic", [](DragCamera2D& d) { d.locked = true; }},
        {"pointer over the interface",
         [](DragCamera2D&) { DragCamera2D::SetPointerOverInterface([] { return true; }); }},
    };
    // Each round lifts both blocks at its end, so the second case is held by the interface check
    // alone. Unblocked, the 50 pixel drag would move the camera 2.5 units.
    for (const BlockedCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.block(*drag);
        MiddleDrag([&](auto f) { Step(f); }, {100, 50}, {150, 50});
        Step([] { Input::FeedWheel({0, 3}); });
        EXPECT_FLOAT_EQ(CameraAt().x, 0.0f);
        EXPECT_FLOAT_EQ(camera->orthographicSize, kOrthographicSize);
        drag->locked = false;
        DragCamera2D::SetPointerOverInterface(nullptr);
    }
}

TEST_F(DragCamera, WheelZoomsTowardThePointer) {
    Step([] { Input::FeedMouseMove({150, 75}); });
    // The pointer is off-centre, so a zoom about the middle of the screen would shift this point.
    // It stays put only if the camera moves as it zooms.
    Vector3 under = camera->ScreenToWorldPoint({150, 75});
    Step([] { Input::FeedWheel({0, 1}); });
    EXPECT_NEAR(camera->orthographicSize, kOrthographicSize / (1 + DragCamera2D::kZoomPerNotch), 1e-4f);
    Vector3 after = camera->ScreenToWorldPoint({150, 75});
    EXPECT_NEAR(after.x, under.x, 1e-4f);
    EXPECT_NEAR(after.y, under.y, 1e-4f);
    // One notch in and two out leave the view one notch wider than at the start.
    Step([] { Input::FeedWheel({0, -2}); });
    EXPECT_GT(camera->orthographicSize, kOrthographicSize);
}

TEST_F(DragCamera, ZoomStaysWithinItsBounds) {
    drag->minZoom = 2.0f;
    drag->maxZoom = 3.0f;
    // Far more notches than the range needs, so the size has to stop exactly at each bound.
    Step([] { Input::FeedWheel({0, 20}); });
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.0f);
    Step([] { Input::FeedWheel({0, -40}); });
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.0f);
}

TEST_F(DragCamera, PointerAtAnEdgePansOnRealTimeEvenWhilePaused) {
    Time::SetTimeScale(0);
    Step([] { Input::FeedMouseMove({199, 50}); });
    // Read after the frame that brings the pointer to the edge, so only the following 60 frames,
    // one second of real time, count towards the distance.
    float x = CameraAt().x;
    Frames(60);
    // Half a view height (5 units) per second, to the right.
    EXPECT_NEAR(CameraAt().x - x, 2.5f, 0.1f);
    EXPECT_FLOAT_EQ(CameraAt().y, 0.0f);
    Time::SetTimeScale(1);
}

TEST_F(DragCamera, MiddleDragAndWheelWorkWhilePaused) {
    Time::SetTimeScale(0);
    MiddleDrag([&](auto f) { Step(f); }, {100, 50}, {140, 50});
    EXPECT_NEAR(CameraAt().x, -2.0f, 1e-4f);
    Step([] { Input::FeedWheel({0, 1}); });
    EXPECT_LT(camera->orthographicSize, kOrthographicSize);
    Time::SetTimeScale(1);
}

TEST_F(DragCamera, BoundsKeepTheCameraIn) {
    // The rectangle is x, y, width, height, so the camera may move from -1 to 1 on both axes. The
    // drag asks for (-4, 1.5) and is held at (-1, 1).
    drag->bounds = {-1, -1, 2, 2};
    MiddleDrag([&](auto f) { Step(f); }, {100, 50}, {180, 20});
    EXPECT_FLOAT_EQ(CameraAt().x, -1.0f);
    EXPECT_FLOAT_EQ(CameraAt().y, 1.0f);
}

TEST_F(DragCamera, OneFingerDragsTwoFingersPinch) {
    Step([] { Input::FeedTouch(0, TouchPhase::Began, {100, 50}); });
    Step([] { Input::FeedTouch(0, TouchPhase::Moved, {80, 50}); });
    EXPECT_NEAR(CameraAt().x, 1.0f, 1e-4f);
    Step([] { Input::FeedTouch(1, TouchPhase::Began, {120, 50}); });
    // Both fingers move within one frame and by equal amounts, so their midpoint stays at x = 100
    // and only the distance between them changes.
    Step([] {
        Input::FeedTouch(0, TouchPhase::Moved, {60, 50});
        Input::FeedTouch(1, TouchPhase::Moved, {140, 50});
    });
    // The fingers went from 40 to 80 pixels apart: the view shows half as much.
    EXPECT_NEAR(camera->orthographicSize, kOrthographicSize / 2, 1e-4f);
    Step([] {
        Input::FeedTouch(0, TouchPhase::Ended, {60, 50});
        Input::FeedTouch(1, TouchPhase::Ended, {140, 50});
    });
    Step([] {});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(DragCamera, ParallaxLayersFollowTheCameraByTheirFactor) {
    GameObject* near = GameObject::Create("Near");
    GameObject* far = GameObject::Create("Far");
    far->transform().SetPosition({0, 0, 5});
    drag->parallaxLayers = {{}, {}};
    drag->parallaxLayers[0].layer = &near->transform();
    drag->parallaxLayers[0].factor = 0.0f;
    drag->parallaxLayers[1].layer = &far->transform();
    drag->parallaxLayers[1].factor = 0.5f;
    // This frame runs before the camera moves, so the layers have its starting position to follow
    // from. The move of (10, 4) then takes the layer with factor 0.5 to (5, 2), leaving its depth
    // alone, while factor 0 stays where it was.
    Frames(1);
    camera->transform().SetPosition({10, 4, -10});
    Frames(1);
    EXPECT_FLOAT_EQ(near->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(far->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(far->transform().position().y, 2.0f);
    EXPECT_FLOAT_EQ(far->transform().position().z, 5.0f);
    EXPECT_EQ(drag->decoParents(), (std::vector<Transform*>{&near->transform(), &far->transform()}));
}

}  // namespace
