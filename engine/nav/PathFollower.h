#pragma once
// Moves a point along a polyline at a constant speed. A route given while moving is blended into
// over a short time from where the point is, instead of jumping onto it.
#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class PathFollower {
public:
    // Less than this much left counts as the end of the route.
    static constexpr float kEndTolerance = 0.0001f;
    static constexpr float kDefaultBlendSeconds = 0.2f;

    // Units per second; 0 halts the point where it is.
    void SetSpeed(float unitsPerSecond) { speed_ = unitsPerSecond; }
    float Speed() const { return speed_; }
    // Seconds of movement a route switch takes; 0 switches at once.
    void SetBlendSeconds(float seconds) { blendSeconds_ = seconds; }

    // Takes a new route. Without a previous route the point starts at the first point; otherwise it
    // moves to the closest point of the new route and blends in from where it was.
    void SetPath(std::vector<Vector3> points);
    void Clear();
    void Advance(float dt);
    // Moves to the point of the route closest to the position.
    void MoveToClosestPoint(Vector3 position);

    bool HasPath() const { return !points_.empty(); }
    const std::vector<Vector3>& Points() const { return points_; }
    // Where the point is, blend included.
    Vector3 Position() const;
    // Where the point is on the route itself.
    Vector3 PointOnPath() const;
    // Unit direction of travel; zero without a route or on a route of no length.
    Vector3 Tangent() const;
    float DistanceTravelled() const { return travelled_; }
    float RemainingDistance() const { return std::max(0.0f, Length() - travelled_); }
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    bool ReachedEnd() const { return reachedEnd_; }
    Vector3 EndPoint() const { return points_.empty() ? Vector3{} : points_.back(); }
    // The point on the route followed by the corners still ahead.
    std::vector<Vector3> RemainingPoints() const;
    bool IsBlending() const;

private:
    // Index of the segment holding the travelled distance, skipping segments of no length.
    int CurrentSegment() const;
    Vector3 SegmentDirection(int segment) const;
    void RememberMotionForBlend();
    void StepBackIfReversing(Vector3 oldTangent);
    void UpdateReachedEnd();

    std::vector<Vector3> points_;
    std::vector<float> cumulative_;  // route length up to each point
    float travelled_ = 0.0f;
    float speed_ = 0.0f;
    bool reachedEnd_ = false;

    float blendSeconds_ = kDefaultBlendSeconds;
    float sinceSwitch_ = std::numeric_limits<float>::infinity();
    Vector3 blendOrigin_;
    Vector3 blendMotion_;  // the old direction of travel times what was left of the old route
};

}  // namespace engine
