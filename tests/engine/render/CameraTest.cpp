/*
 * Checks that the camera's conversions between screen, viewport and world points undo one another,
 * and that a RenderView built from the same camera agrees with them. Each test first sets the
 * fixture's camera and only then builds the view from it. Distances follow from the fixture's
 * screen of 200 × 100 pixels.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderView.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class CameraConversions : public fleet::testing::RenderTest {};

struct CameraCase {
    const char* name;
    Vector3 position;
    float rotation;
    float size;
};

void ExpectNear(Vector2 a, Vector2 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

TEST_F(CameraConversions, ScreenWorldAndViewportRoundTrip) {
    const CameraCase cases[] = {
        {"at the origin", {0, 0, -10}, 0, 2.5f},
        {"moved", {12.5f, -7, -10}, 0, 2.5f},
        {"moved and zoomed out", {-40, 3, -10}, 0, 30},
        {"zoomed in and turned", {5, 5, -10}, 30, 0.75f},
    };
    const Vector2 screenPoints[] = {{0, 0}, {100, 50}, {199, 99}, {13.5f, 77}};
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.name);
        camera->transform().SetPosition(c.position);
        camera->transform().SetRotation(Quaternion::FromZ(c.rotation));
        camera->orthographicSize = c.size;
        RenderView view = RenderView::FromCamera(*camera, kWidth, kHeight);
        for (Vector2 s : screenPoints) {
            Vector3 world = camera->ScreenToWorldPoint(s);
            ExpectNear(camera->WorldToScreenPoint(world), s, 1e-3f);
            ExpectNear(view.ToScreen(world), s, 1e-3f);
            Vector3 v = camera->WorldToViewportPoint(world);
            // A pixel covers more world as the view grows, so the tolerance grows with it: at size
            // 30 a pixel spans 0.6 units and 0.03 is allowed.
            ExpectNear(camera->ViewportToWorldPoint(v), world, 1e-3f * c.size);
            ExpectNear(Camera::ViewportToScreenPoint(v), s, 1e-3f);
        }
        // The centre of the screen is the camera's position; a world unit spans height / (2 size) pixels.
        ExpectNear(camera->ScreenToWorldPoint({100, 50}), c.position, 1e-4f);
        EXPECT_NEAR(camera->WorldUnitsPerPixel(), 2 * c.size / kHeight, 1e-6f);
    }
}

TEST_F(CameraConversions, ViewBoxHoldsEveryScreenCorner) {
    camera->transform().SetRotation(Quaternion::FromZ(45));
    RenderView view = RenderView::FromCamera(*camera, kWidth, kHeight);
    // The points are the centres of the corner pixels, half a pixel inside the screen. Turned 45
    // degrees, the 10 × 5 view reaches about 5.3 units from its centre on both axes, so a box that
    // ignored the turn would miss them.
    for (Vector2 corner : {Vector2{0.5f, 0.5f}, Vector2{199.5f, 0.5f}, Vector2{199.5f, 99.5f}, Vector2{0.5f, 99.5f}}) {
        Vector2 w = camera->ScreenToWorldPoint(corner);
        EXPECT_TRUE(view.worldBox.Contains(w)) << w.x << ", " << w.y;
    }
}

}  // namespace
