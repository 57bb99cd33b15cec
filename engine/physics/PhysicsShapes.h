#pragma once
// Box2D shapes for the colliders and the exact geometric tests the queries use (internal to
// engine/physics).
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

struct ShapeSet {
    std::vector<b2CircleShape> circles;
    std::vector<b2PolygonShape> polygons;

    void AddCircle(Vector2 center, float radius);
    // Adds a convex outline (a hull is taken; more than Box2D's 8 corners are split in fans).
    // False when the points enclose no usable area.
    bool AddConvex(const std::vector<Vector2>& points);
    bool empty() const { return circles.empty() && polygons.empty(); }
    // The box around every shape, in the shapes' own frame.
    void Box(Vector2& center, Vector2& extents) const;
};

// Cuts a simple polygon into triangles; false when the outline crosses itself.
bool Triangulate(std::vector<Vector2> outline, std::vector<std::vector<Vector2>>& triangles);
bool IsConvex(const std::vector<Vector2>& outline);

// The box around a fixture's child shape in world space, without Box2D's skin.
b2AABB ExactBox(const b2Fixture& fixture, int child);
// Whether two shapes overlap, with polygons taken without their skin.
bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                   const b2Transform& xfB);

// Box2D's query callbacks as lambdas.
template <class F>
class RayCastWith : public b2RayCastCallback {
public:
    explicit RayCastWith(F f) : f_(std::move(f)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        return f_(fixture, point, normal, fraction);
    }

private:
    F f_;
};

template <class F>
class QueryWith : public b2QueryCallback {
public:
    explicit QueryWith(F f) : f_(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

private:
    F f_;
};

}  // namespace engine
