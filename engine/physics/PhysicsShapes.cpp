/*
 * Turns corner lists into Box2D circles and polygons, and measures or compares shapes without the
 * skin Box2D puts round polygons. Convex input goes through Hull, which orders and thins the
 * corners, then becomes one polygon or a fan of them in the ShapeSet. A concave outline has to
 * pass through Triangulate first, because AddConvex would fill its hollows. The turn tests rest on
 * the sign of Cross, so corner order matters throughout.
 */
#include "engine/physics/PhysicsShapes.h"

#include <algorithm>

namespace engine {

namespace {

// Box2D welds corners closer than this and needs some area to find a centroid.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
constexpr float kMinPolygonArea = 1e-5f;
constexpr float kCollinear = 1e-9f;

// Twice the signed area of the triangle, positive when b lies left of the line from o to a: (0,0),
// (4,0), (1,1) gives 4.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vector2>& poly) {
    float area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Counter-clockwise hull without collinear or welded corners.
std::vector<Vector2> Hull(std::vector<Vector2> points) {
    std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<Vector2> unique;
    for (Vector2 p : points)
        if (std::none_of(unique.begin(), unique.end(),
                         [&](Vector2 q) { return (p - q).sqrMagnitude() < kWeldDistance * kWeldDistance; }))
            unique.push_back(p);
    if (unique.size() < 3) return unique;
    std::vector<Vector2> hull(2 * unique.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < unique.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], unique[i]) <= kCollinear) --k;
        hull[k++] = unique[i];
    }
    // The way back adds the upper chain; `lower` keeps it from popping the finished lower one. For
    // (0,0), (1,0), (2,0) both passes drop the middle point, which leaves two corners for
    // AddConvex to refuse.
    for (std::size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], unique[i]) <= kCollinear) --k;
        hull[k++] = unique[i];
    }
    // The upper chain ends on the starting point again, so the last entry goes.
    hull.resize(k - 1);
    return hull;
}

// The array is fixed, so `corners` must hold at most b2_maxPolygonVertices.
void AddPolygon(std::vector<b2PolygonShape>& out, const std::vector<Vector2>& corners) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < corners.size(); ++i) v[i] = ToB2(corners[i]);
    b2PolygonShape shape;
    shape.Set(v, static_cast<int32>(corners.size()));
    out.push_back(shape);
}

// Needs a counter-clockwise triangle; a point on an edge counts as inside.
bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Strict on both sides: segments that only touch, or overlap along one line, do not count as
// crossing.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool CrossesItself(const std::vector<Vector2>& outline) {
    std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n])) return true;
        }
    return false;
}

}  // namespace

void ShapeSet::AddCircle(Vector2 center, float radius) {
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    circles.push_back(circle);
}

bool ShapeSet::AddConvex(const std::vector<Vector2>& points) {
    std::vector<Vector2> hull = Hull(points);
    if (hull.size() < 3 || SignedArea(hull) < kMinPolygonArea) return false;
    if (hull.size() <= b2_maxPolygonVertices) {
        AddPolygon(polygons, hull);
        return true;
    }
    // Fans from the first corner, each sharing an edge with the next.
    constexpr std::size_t kFanStep = b2_maxPolygonVertices - 2;
    // With a limit of 8 the step is 6: ten corners give 0,1..7 and then 0,7,8,9, which share the
    // edge 0-7. The loop condition leaves each fan at least three corners.
    for (std::size_t start = 1; start + 1 < hull.size(); start += kFanStep) {
        std::size_t end = std::min(start + kFanStep, hull.size() - 1);
        std::vector<Vector2> fan{hull[0]};
        fan.insert(fan.end(), hull.begin() + static_cast<std::ptrdiff_t>(start),
                   hull.begin() + static_cast<std::ptrdiff_t>(end) + 1);
        AddPolygon(polygons, fan);
    }
    return true;
}

void ShapeSet::Box(Vector2& center, Vector2& extents) const {
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    auto grow = [&](Vector2 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    for (const b2CircleShape& c : circles) grow(FromB2(c.m_p), c.m_radius);
    for (const b2PolygonShape& p : polygons)
        for (int i = 0; i < p.m_count; ++i) grow(FromB2(p.m_vertices[i]), 0);
    // Without shapes the inverted start values would survive and give a negative size.
    if (empty()) lo = hi = {};
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

// Convex means that the turns all go the same way, in either direction. Straight corners are
// skipped, so an outline lying on one line also passes, and AddConvex then refuses it for lack of
// area.
bool IsConvex(const std::vector<Vector2>& outline) {
    int sign = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        float c = Cross(outline[i], outline[(i + 1) % outline.size()], outline[(i + 2) % outline.size()]);
        if (std::fabs(c) <= kCollinear) continue;
        int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

// Clips ears: a corner that turns left and whose triangle holds no other corner is cut off, until
// three are left. For (0,0), (4,0), (1,1), (0,4) the first corner fails because (1,1) lies inside
// its triangle; the second is cut, leaving (0,0), (1,1), (0,4).
bool Triangulate(std::vector<Vector2> outline, std::vector<std::vector<Vector2>>& triangles) {
    if (CrossesItself(outline)) return false;
    // The ear test takes a left turn as convex, which holds only for counter-clockwise order.
    if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    while (outline.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < outline.size() && !clipped; ++i) {
            std::size_t n = outline.size();
            Vector2 a = outline[(i + n - 1) % n], b = outline[i], c = outline[(i + 1) % n];
            if (Cross(a, b, c) <= kCollinear) continue;
            bool ear = true;
            for (std::size_t j = 0; j < n && ear; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                if (InsideTriangle(outline[j], a, b, c)) ear = false;
            }
            if (!ear) continue;
            triangles.push_back({a, b, c});
            outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // A full round without an ear would repeat forever. Triangles already cut stay in the
        // list, so use it only when the result is true.
        if (!clipped) return false;
    }
    triangles.push_back(outline);
    return true;
}

b2AABB ExactBox(const b2Fixture& fixture, int child) {
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    const b2Shape& shape = *fixture.GetShape();
    b2AABB box;
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        b2Vec2 p = b2Mul(xf, circle.m_p);
        b2Vec2 r(circle.m_radius, circle.m_radius);
        box.lowerBound = p - r;
        box.upperBound = p + r;
        return box;
    }
    if (shape.GetType() == b2Shape::e_polygon) {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        box.lowerBound = box.upperBound = b2Mul(xf, polygon.m_vertices[0]);
        for (int i = 1; i < polygon.m_count; ++i) {
            b2Vec2 v = b2Mul(xf, polygon.m_vertices[i]);
            box.lowerBound = b2Min(box.lowerBound, v);
            box.upperBound = b2Max(box.upperBound, v);
        }
        return box;
    }
    // Only this path uses `child`; circles and polygons have a single one.
    shape.ComputeAABB(&box, xf, child);
    return box;
}

bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                   const b2Transform& xfB) {
    b2DistanceInput input;
    input.proxyA.Set(&a, childA);
    input.proxyB.Set(&b, childB);
    input.transformA = xfA;
    input.transformB = xfB;
    // Without radii Box2D measures from a circle's centre and a polygon's bare corners. The circle
    // radii are added back below: radii 1 and 2 overlap up to a centre distance of 3, with
    // b2_epsilon to absorb rounding.
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    auto roundness = [](const b2Shape& s) { return s.GetType() == b2Shape::e_circle ? s.m_radius : 0.0f; };
    return output.distance <= roundness(a) + roundness(b) + b2_epsilon;
}

}  // namespace engine
