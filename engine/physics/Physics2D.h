#pragma once
// Queries against the 2D physics world and the layer collision matrix. Queries see the bodies
// where the last physics step left them, hit triggers too, and filter by a 32-bit layer mask.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/physics/Collider2D.h"

struct b2AABB;

namespace engine {

struct RaycastHit2D {
    Handle<Collider2D> collider;  // empty when nothing was hit
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // distance as a part of the ray's length
    explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics2D {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int DefaultRaycastLayers = -1;  // every layer
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Whether colliders on the two layers meet; by default every layer meets every other.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // The first collider along the ray. A collider the ray starts inside is not reported.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = DefaultRaycastLayers);
    // Every collider along the ray, nearest first, each once.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = DefaultRaycastLayers);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = DefaultRaycastLayers);

    // Colliders overlapping a shape, each once, oldest first.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     int layerMask = DefaultRaycastLayers);
    // The box with the two points as opposite corners; a box of no size tests its point.
    static std::vector<Collider2D*> OverlapAreaAll(Vector2 pointA, Vector2 pointB,
                                                   int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);

private:
    static std::vector<RaycastHit2D> CastRay(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                             bool all);
    static std::vector<Collider2D*> Overlap(const b2AABB& box,
                                            const std::function<bool(const b2Fixture&, int)>& test, int layerMask);
};

}  // namespace engine
