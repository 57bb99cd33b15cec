/*
 * Tests the physics queries: rays, lines, and overlaps with circles, areas and points. Place
 * builds each collider on an inactive object and then activates it, and the queries mostly follow
 * without a physics step between. Answers are compared by collider name, distance or bounds. The
 * last test gives shapes that are refused, and checks both the logged error and that nothing can
 * be hit.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class Queries : public fleet::testing::PhysicsTest {
protected:
    // An object without a body, configured before it enters the world.
    template <class C>
    C* Place(const std::string& name, Vector2 at, int layer, const std::function<void(C&)>& configure) {
        GameObject* o = GameObject::Create(name);
        // The object stays inactive until its shape is set, so the collider does not enter the
        // world with default values, and a bad shape is judged as configured.
        o->SetActive(false);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        C* c = o->AddComponent<C>();
        configure(*c);
        o->SetActive(true);
        return c;
    }
    BoxCollider2D* Box(const std::string& name, Vector2 at, Vector2 size, int layer = 0) {
        return Place<BoxCollider2D>(name, at, layer, [&](BoxCollider2D& b) { b.size = size; });
    }
    CircleCollider2D* Circle(const std::string& name, Vector2 at, float radius, int layer = 0, bool trigger = false) {
        return Place<CircleCollider2D>(name, at, layer, [&](CircleCollider2D& c) {
            c.radius = radius;
            c.isTrigger = trigger;
        });
    }
    // An L: a 4x1 foot along x from the origin and a 1x4 leg up the left side.
    PolygonCollider2D* Ell(const std::string& name, Vector2 at) {
        return Place<PolygonCollider2D>(name, at, 0, [](PolygonCollider2D& p) {
            p.points = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
        });
    }
    // Keeps the order of the query's answer, so comparing names checks the order too.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
        std::vector<std::string> out;
        for (Collider2D* c : colliders) out.push_back(c->name());
        return out;
    }
};

using Strings = std::vector<std::string>;

TEST_F(Queries, RaysFollowTheMaskHitTriggersAndSkipWhatTheyStartIn) {
    // Along y = 0, A spans x from 4 to 6, B from 9 to 11 and C from 14 to 16. A ray from the
    // origin meets them at 4, 9 and 14.
    Box("A", {5, 0}, {2, 2}, 3);
    Circle("B", {10, 0}, 1, 9, true);
    Box("C", {15, 0}, {2, 2}, 20);
    struct Case {
        const char* name;
        Vector2 origin;
        float distance;
        int mask;
        const char* expected;  // nullptr: nothing
        // Measured from the case's own origin: from x = 5, inside A, the near side of B at 9 is 4
        // away.
        float expectedDistance;
    };
    const Case cases[] = {
        {"every layer: the nearest", {0, 0}, Physics2D::kInfinity, Physics2D::DefaultRaycastLayers, "A", 4},
        {"a trigger is hit", {0, 0}, Physics2D::kInfinity, 1 << 9, "B", 9},
        {"a layer above 15", {0, 0}, Physics2D::kInfinity, 1 << 20, "C", 14},
        {"two layers: the nearer", {0, 0}, Physics2D::kInfinity, (1 << 9) | (1 << 20), "B", 9},
        {"an empty mask", {0, 0}, Physics2D::kInfinity, 0, nullptr, 0},
        {"too short", {0, 0}, 3.5f, Physics2D::DefaultRaycastLayers, nullptr, 0},
        {"started inside A: A is not reported", {5, 0}, Physics2D::kInfinity, Physics2D::DefaultRaycastLayers, "B", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Physics2D::Raycast(c.origin, {1, 0}, c.distance, c.mask);
        // Cases that expect a miss end here, since the checks below read the hit's collider.
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
        // The rays run along +x, so the hit lies at the origin's x plus the distance, and the
        // normal points back at -1.
        EXPECT_NEAR(hit.point.x, c.origin.x + c.expectedDistance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    }
}

TEST_F(Queries, RaycastAllAndLinecast) {
    Box("A", {5, 0}, {2, 2});
    Circle("B", {10, 0}, 1, 0, true);
    Box("C", {15, 0}, {2, 2}, 20);
    // The direction has length 2, but the limit of 20 is still a plain distance: B is met at 9,
    // and its fraction is 9/20, not 9/40.
    auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 20);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "A");
    EXPECT_EQ(hits[1].collider->name(), "B");
    EXPECT_EQ(hits[2].collider->name(), "C");
    EXPECT_NEAR(hits[1].fraction, 9.0f / 20.0f, 1e-5f);
    // Starting inside A leaves only B and C.
    EXPECT_EQ(Physics2D::RaycastAll({5, 0}, {1, 0}).size(), 2u);

    // Runs backwards from x = 20 and meets the right side of C at 16, which is 4 away.
    RaycastHit2D line = Physics2D::Linecast({20, 0}, {0, 0}, 1 << 20);
    ASSERT_TRUE(line);
    EXPECT_NEAR(line.distance, 4, 1e-4f);
    // Ends at 12, short of C at 14. The two checks after it show that a line without length and a
    // ray without direction hit nothing.
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {12, 0}, 1 << 20));
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {0, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
}

TEST_F(Queries, ARayStartingInsideAConcaveOutlineIgnoresAllOfIt) {
    Ell("L", {0, 0});
    Box("Beyond", {8, 0.5f}, {1, 1});
    // Starts where the foot and the leg of the L meet and leaves through the foot's end at x = 4.
    // No part of the L may be reported, however the outline is divided inside.
    RaycastHit2D hit = Physics2D::Raycast({0.5f, 0.5f}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "Beyond");
    // Starting outside, above the leg, the same outline is hit.
    EXPECT_EQ(Physics2D::Raycast({0.5f, 6}, {0, -1}).collider->name(), "L");
}

TEST_F(Queries, OverlapsTestTheTrueShapes) {
    Box("Square", {0, 0}, {2, 2});
    Circle("Round", {3, 0}, 1);
    Box("Far", {0, 10}, {2, 2}, 20);
    Ell("L", {10, 0});
    Place<CapsuleCollider2D>("Pill", {20, 0}, 0, [](CapsuleCollider2D& c) { c.size = {1, 3}; });

    // The box's corner is 1.41 from this centre: inside the circle's box, outside the circle.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({-2, 2}, 1.3f).empty());
    // The right side of Square at x = 1 and the left side of Round at x = 2 are each 0.5 from the
    // centre, within the radius of 0.6.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({1.5f, 0}, 0.6f)), (Strings{"Square", "Round"}));
    // This circle reaches Square and Round as well; the mask alone leaves them out.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 5}, 10, 1 << 20)), (Strings{"Far"}));

    EXPECT_EQ(Names(Physics2D::OverlapAreaAll({-5, -5}, {5, 5})), (Strings{"Square", "Round"}));
    // Equal corners make the area a single point, 0.28 from the centre of Round. The next area has
    // no width and is a line at x = 2.5, which crosses Round but passes Square, whose side is at
    // 1.
    EXPECT_EQ(Names(Physics2D::OverlapAreaAll({3.2f, 0.2f}, {3.2f, 0.2f})), (Strings{"Round"}));
    EXPECT_EQ(Names(Physics2D::OverlapAreaAll({2.5f, -5}, {2.5f, 5})), (Strings{"Round"}));
    EXPECT_TRUE(Physics2D::OverlapAreaAll({-5, -5}, {5, 5}, 1 << 7).empty());

    EXPECT_TRUE(Physics2D::OverlapPointAll({12, 2}).empty());  // in the L's notch
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({10.5f, 3})), (Strings{"L"}));
    // The pill's cap has radius 0.5 around (20, 1), so it reaches up to y = 1.5. The point below
    // is 0.64 from that centre and misses.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({20, 1.3f})), (Strings{"Pill"}));   // the round end
    EXPECT_TRUE(Physics2D::OverlapPointAll({20.45f, 1.45f}).empty());              // its box's corner
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f})->name(), "Square");
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}

TEST_F(Queries, OverlapsListColliderOldestFirstEachOnce) {
    Ell("L", {0, 0});
    Box("Second", {0.5f, 0.5f}, {1, 1});
    Box("Third", {0.5f, 0.5f}, {1, 1});
    // The area covers the whole L, which must still be named only once.
    EXPECT_EQ(Names(Physics2D::OverlapAreaAll({0, 0}, {4, 4})), (Strings{"L", "Second", "Third"}));
}

TEST_F(Queries, ShapesScaleTurnAndShiftWithTheirObject) {
    CircleCollider2D* circle = Place<CircleCollider2D>("Round", {3, 4}, 0, [](CircleCollider2D& c) {
        // The scale applies before the turn: (1,0) becomes (2,0), then (0,2), which puts the
        // centre at (3,6).
        c.offset = {1, 0};
        c.transform().SetLocalScale({2, 1, 1});
        c.transform().SetRotation(Quaternion::FromZ(90));
    });
    Bounds2D b = circle->bounds();
    EXPECT_NEAR(b.center.x, 3, 1e-4f);  // the offset turned with the object: (1,0) -> (0,2)
    EXPECT_NEAR(b.center.y, 6, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1, 1e-4f);  // radius grows by the larger scale
    // This point is 0.9 above the centre, within the radius of 1. The object's own position is 2
    // below it and misses.
    EXPECT_TRUE(circle->OverlapPoint({3, 6.9f}));
    EXPECT_FALSE(circle->OverlapPoint({3, 4}));

    BoxCollider2D* box = Box("Box", {0, 0}, {4, 2});
    box->transform().SetRotation(Quaternion::FromZ(90));
    // This box was already active when it was turned, so a step runs before its bounds are read.
    // The half sizes 2 and 1 then change places.
    Steps(1);
    EXPECT_NEAR(box->bounds().extents.x, 1, 1e-4f);
    EXPECT_NEAR(box->bounds().extents.y, 2, 1e-4f);
}

TEST_F(Queries, BadLayersAndShapesAreReported) {
    Physics2D::IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(log.ContainsError("Physics2D: layer 32 is outside 0..31"));
    Place<PolygonCollider2D>("Bad", {0, 0}, 0, [](PolygonCollider2D& p) { p.points = {{0, 0}, {1, 1}}; });
    EXPECT_TRUE(log.ContainsError("PolygonCollider2D: fewer than 3 points on Bad"));
    // The edge from (0,0) to (2,2) and the edge from (2,0) to (0,2) cross at (1,1).
    Place<PolygonCollider2D>("Knot", {0, 0}, 0,
                             [](PolygonCollider2D& p) { p.points = {{0, 0}, {2, 2}, {2, 0}, {0, 2}, {1, -1}}; });
    EXPECT_TRUE(log.ContainsError("PolygonCollider2D: the outline crosses itself on Knot"));
    Box("Flat", {0, 0}, {2, 0});
    EXPECT_TRUE(log.ContainsError("BoxCollider2D: the box has no area on Flat"));
    // The point lies on Bad's only segment and on Knot's first edge, so a refused shape that was
    // kept in part could show up here.
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.5f, 0.5f}).empty());
}

}  // namespace
