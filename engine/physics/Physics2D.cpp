/*
 * Answers ray and overlap questions by asking Box2D for candidate fixtures and reducing them to
 * colliders. The ray calls meet in CastRay and the shape calls in Overlap; both resolve a fixture
 * to its collider, drop those outside the layer mask and merge the several fixtures one collider
 * may have into one result. Rays come back sorted by distance, overlaps by creation order, so the
 * results do not depend on the order in which Box2D visits its tree.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsShapes.h"

namespace engine {

namespace {

// Rays are cut to this length; "infinite" rays reach across any scene.
constexpr float kMaxRayLength = 1e5f;
// A box query thinner than this tests a sliver of this half width instead.
constexpr float kMinHalfExtent = b2_linearSlop;

// World::Get() is called for its effect when no module is current, because the pointer is
// dereferenced right after without another check.
PhysicsModule& Module() {
    if (!PhysicsModule::Current()) World::Get();
    return *PhysicsModule::Current();
}

bool InMask(const Collider2D& c, int layerMask) {
    // Layer 3 with mask 8 gives 8 >> 3 = 1, a match. The unsigned cast makes the default mask -1
    // plain set bits, one for each layer 0..31.
    return ((static_cast<std::uint32_t>(layerMask) >> c.gameObject().layer()) & 1u) != 0;
}

bool ValidLayer(int layer) {
    if (layer >= 0 && layer < Physics2D::kLayerCount) return true;
    Log::Error("Physics2D: layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

}  // namespace

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    Module().SetIgnoreLayers(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return !Module().LayersMeet(layerA, layerB);
}

std::vector<RaycastHit2D> Physics2D::CastRay(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                             bool all) {
    Vector2 dir = direction.normalized();
    float length = std::min(distance, kMaxRayLength);
    // A zero direction, or a distance that is zero, negative or NaN, finds nothing.
    if (dir == Vector2{} || !(length > 0)) return {};
    b2Vec2 start = ToB2(origin), end = ToB2(origin + dir * length);
    std::vector<RaycastHit2D> hits;
    // Remembers the inside test per collider, since the ray can meet several fixtures of the same
    // one. The test covers the whole collider, so starting in one part of a capsule also hides its
    // other parts.
    std::vector<std::pair<const Collider2D*, bool>> startsInside;
    auto inside = [&](const Collider2D& c) {
        for (auto& [known, result] : startsInside)
            if (known == &c) return result;
        bool result = c.OverlapPoint(origin);
        startsInside.emplace_back(&c, result);
        return result;
    };
    // The return value steers Box2D: -1 skips the fixture, 1 goes on with the full ray, and the
    // hit's fraction cuts the ray there so that only nearer hits can follow.
    RayCastWith cast([&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
        Collider2D* c = PhysicsModule::ColliderOf(f);
        if (!c || !InMask(*c, layerMask) || inside(*c)) return -1;
        RaycastHit2D hit{c, FromB2(point), FromB2(normal), fraction * length, fraction};
        // Fixtures arrive in no set order, so a collider keeps the nearest of its hits.
        auto it = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit2D& h) { return h.collider == c; });
        if (it == hits.end()) hits.push_back(hit);
        else if (fraction < it->fraction) *it = hit;
        return all ? 1.0f : fraction;
    });
    Module().world().RayCast(&cast, start, end);
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    if (!all && hits.size() > 1) hits.resize(1);
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto hits = CastRay(origin, direction, distance, layerMask, false);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return CastRay(origin, direction, distance, layerMask, true);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    // The direction's length is passed as the distance, so fraction runs from 0 at start to 1 at
    // end. Equal points give a zero direction and no hit.
    return Raycast(start, end - start, (end - start).magnitude(), layerMask);
}

std::vector<Collider2D*> Physics2D::Overlap(const b2AABB& box, const std::function<bool(const b2Fixture&, int)>& test,
                                            int layerMask) {
    std::vector<Collider2D*> found;
    // Box2D offers fixtures whose stored boxes touch the query box, which are looser than the
    // shapes, so the exact test decides. Returning true keeps the query going.
    QueryWith query([&](b2Fixture* f) {
        Collider2D* c = PhysicsModule::ColliderOf(f);
        if (!c || !InMask(*c, layerMask) || std::find(found.begin(), found.end(), c) != found.end()) return true;
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            if (test(*f, child)) {
                found.push_back(c);
                break;
            }
        return true;
    });
    Module().world().QueryAABB(&query, box);
    std::sort(found.begin(), found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->creationOrder_ < b->creationOrder_; });
    return found;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    // Written this way round so that a NaN radius is turned away along with a negative one.
    if (!(radius >= 0)) return {};
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    // The circle already holds world coordinates, so its own transform is the identity.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    circle.ComputeAABB(&box, identity, 0);
    return Overlap(
        box,
        [&](const b2Fixture& f, int child) {
            return ShapesOverlap(circle, 0, identity, *f.GetShape(), child, f.GetBody()->GetTransform());
        },
        layerMask);
}

// The corners may come in any order: (3, 1) and (1, 5) give centre (2, 3) and half size (1, 2). If
// only one side is thin, that side is widened to the minimum, since a polygon needs an area.
std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vector2 pointA, Vector2 pointB, int layerMask) {
    Vector2 center = (pointA + pointB) * 0.5f;
    Vector2 half{std::fabs(pointB.x - pointA.x) * 0.5f, std::fabs(pointB.y - pointA.y) * 0.5f};
    if (half.x < kMinHalfExtent && half.y < kMinHalfExtent) return OverlapPointAll(center, layerMask);
    b2PolygonShape area;
    area.SetAsBox(std::max(half.x, kMinHalfExtent), std::max(half.y, kMinHalfExtent), ToB2(center), 0);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    box.lowerBound = ToB2(center - half);
    box.upperBound = ToB2(center + half);
    return Overlap(
        box,
        [&](const b2Fixture& f, int child) {
            return ShapesOverlap(area, 0, identity, *f.GetShape(), child, f.GetBody()->GetTransform());
        },
        layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    b2AABB box;
    box.lowerBound = box.upperBound = ToB2(point);
    return Overlap(
        box, [&](const b2Fixture& f, int) { return f.TestPoint(ToB2(point)); }, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto found = OverlapPointAll(point, layerMask);
    return found.empty() ? nullptr : found.front();
}

}  // namespace engine
