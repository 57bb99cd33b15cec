/*
 * Checks how a follower moves along a polyline: distance covered, position and tangent, projection
 * onto the path, and the change from one route to another. Most tests get a follower from
 * Following, which sets speed and path, then drive it with Advance and compare the result within a
 * small tolerance. A path set while another is being followed starts near the current place and
 * blends over, whereas a first path, or one set after Clear, starts at its first point.
 */
#include <gtest/gtest.h>

#include "engine/nav/PathFollower.h"

using engine::PathFollower;
using engine::Vector3;

namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

PathFollower Following(std::vector<Vector3> points, float speed) {
    PathFollower follower;
    follower.SetSpeed(speed);
    follower.SetPath(std::move(points));
    return follower;
}

// An L: 10 units along x, then 10 along y.
const std::vector<Vector3> kCorner{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};

}  // namespace

TEST(PathFollower, CoversSpeedTimesTimeAlongThePolyline) {
    struct Case {
        const char* what;
        float speed;
        int ticks;
        float dt;
        Vector3 position;
        Vector3 tangent;
        bool reachedEnd;
    } cases[] = {
        {"first leg", 3, 20, 0.05f, {3, 0, 0}, {1, 0, 0}, false},
        {"round the corner", 3, 5, 1.0f, {10, 5, 0}, {0, 1, 0}, false},
        {"exactly on the corner", 5, 2, 1.0f, {10, 0, 0}, {0, 1, 0}, false},
        {"held at the end", 3, 10, 1.0f, {10, 10, 0}, {0, 1, 0}, true},
        {"halted", 0, 10, 1.0f, {0, 0, 0}, {1, 0, 0}, false},
    };
    for (const auto& c : cases) {
        PathFollower follower = Following(kCorner, c.speed);
        for (int i = 0; i < c.ticks; ++i) follower.Advance(c.dt);
        ExpectNear(follower.Position(), c.position, c.what);
        ExpectNear(follower.Tangent(), c.tangent, c.what);
        // Both legs together are 20 long, so the distance covered cannot exceed that.
        const float travelled = std::min(c.speed * c.dt * c.ticks, 20.0f);
        EXPECT_NEAR(follower.RemainingDistance(), 20.0f - travelled, kTolerance) << c.what;
        EXPECT_EQ(follower.ReachedEnd(), c.reachedEnd) << c.what;
    }
}

// A searched route begins and ends with legs of no length (start on the first point, end on the last).
TEST(PathFollower, LegsOfNoLengthHaveTheTangentOfTheWay) {
    // The one leg with a direction is the middle one, so both ends must borrow its tangent.
    PathFollower follower = Following({{0, 0, 0}, {0, 0, 0}, {0, 4, 0}, {0, 4, 0}}, 1);
    ExpectNear(follower.Tangent(), {0, 1, 0}, "at the start");
    // Ten units on a path 4 long overshoots, which puts the follower at the end, where the doubled
    // last point is returned once.
    follower.Advance(10);
    ExpectNear(follower.Tangent(), {0, 1, 0}, "at the end");
    EXPECT_TRUE(follower.ReachedEnd());
    EXPECT_EQ(follower.RemainingPoints(), (std::vector<Vector3>{{0, 4, 0}}));
}

TEST(PathFollower, MoveToClosestPointProjectsOntoThePolyline) {
    struct Case {
        Vector3 from;
        Vector3 onPath;
        float travelled;
    } cases[] = {
        {{4, 3, 0}, {4, 0, 0}, 4},
        {{12, 5, 0}, {10, 5, 0}, 15},
        {{-5, -5, 0}, {0, 0, 0}, 0},
        {{20, 20, 0}, {10, 10, 0}, 20},
    };
    // One follower serves all the cases, so the third also shows that it can be moved back, from
    // 15 to 0.
    PathFollower follower = Following(kCorner, 1);
    for (const auto& c : cases) {
        follower.MoveToClosestPoint(c.from);
        ExpectNear(follower.Position(), c.onPath, "projection");
        EXPECT_NEAR(follower.DistanceTravelled(), c.travelled, kTolerance);
        EXPECT_EQ(follower.ReachedEnd(), c.travelled == 20);
    }
}

TEST(PathFollower, NewRouteWhileMovingBlendsInsteadOfJumping) {
    PathFollower follower = Following({{0, 0, 0}, {10, 0, 0}}, 2);
    follower.Advance(2.5f);  // at (5, 0), heading +x
    // A parallel route 2 units to the side.
    follower.SetPath({{0, 2, 0}, {10, 2, 0}});
    // The closest point of the new route is (5, 2), but the reported position must still be the
    // old one at the moment of the switch.
    ExpectNear(follower.Position(), {5, 0, 0}, "no jump at the switch");
    ASSERT_TRUE(follower.IsBlending());

    // Half of the 0.2 s blend. The bounds around y = 1 are wide, so the exact shape of the blend
    // is left open.
    follower.Advance(0.1f);
    const Vector3 halfway = follower.Position();
    EXPECT_GT(halfway.y, 0.5f);
    EXPECT_LT(halfway.y, 1.5f);

    follower.Advance(0.1f);
    EXPECT_FALSE(follower.IsBlending());
    // Progress along the route goes on during the blend: 5 + 2 x 0.2 = 5.4.
    ExpectNear(follower.Position(), {5.4f, 2, 0}, "on the new route after 0.2 s");
}

TEST(PathFollower, RouteTurningBackStartsBehindTheClosestPoint) {
    PathFollower follower = Following({{0, 0, 0}, {10, 0, 0}}, 3);
    follower.Advance(1);  // at (3, 0)
    follower.SetPath({{10, 0, 0}, {0, 0, 0}});
    // Closest point is 7 along the reversed route; a full reversal steps back speed x 0.2 s.
    EXPECT_NEAR(follower.DistanceTravelled(), 7 - 3 * PathFollower::kDefaultBlendSeconds, kTolerance);
}

TEST(PathFollower, FirstRouteStartsAtItsBeginningWithoutBlend) {
    PathFollower follower = Following(kCorner, 1);
    EXPECT_FALSE(follower.IsBlending());
    ExpectNear(follower.Position(), {0, 0, 0}, "first point");
    // Clearing forgets the old place, so the next path counts as a first one and is taken up at
    // (7, 7) without a blend.
    follower.Clear();
    EXPECT_FALSE(follower.HasPath());
    follower.SetPath({{7, 7, 0}, {8, 7, 0}});
    ExpectNear(follower.Position(), {7, 7, 0}, "after a clear");
}
