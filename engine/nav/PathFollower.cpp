/*
 * Tracks progress along a polyline as one number, the distance travelled, and derives position and
 * tangent from it with the summed lengths up to each point. Advance adds to that distance, while a
 * new path resets it and projects the old position onto the new route. For a short time after
 * leaving an unfinished route, the reported position mixes a straight run along the old direction
 * with the point on the new route. The end flag follows the distance alone, so it can be set while
 * a blend still runs.
 */
#include "engine/nav/PathFollower.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float length = v.magnitude();
    return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}

}  // namespace

void PathFollower::SetPath(std::vector<Vector3> points) {
    const bool hadPath = HasPath();
    // Position, tangent and blend start have to be read while the old points are still in place.
    const Vector3 here = Position();
    const Vector3 oldTangent = Tangent();
    RememberMotionForBlend();

    points_ = std::move(points);
    cumulative_.assign(points_.size(), 0.0f);
    for (std::size_t i = 1; i < points_.size(); ++i)
        cumulative_[i] = cumulative_[i - 1] + Vector3::Distance(points_[i - 1], points_[i]);
    travelled_ = 0.0f;

    if (hadPath) {
        MoveToClosestPoint(here);
        StepBackIfReversing(oldTangent);
    }
    UpdateReachedEnd();
}

void PathFollower::Clear() {
    points_.clear();
    cumulative_.clear();
    travelled_ = 0.0f;
    reachedEnd_ = false;
    sinceSwitch_ = std::numeric_limits<float>::infinity();
}

void PathFollower::Advance(float dt) {
    if (!HasPath() || dt <= 0.0f) return;
    // The clamp stops the point at the end, and at the start if the speed is negative.
    travelled_ = std::clamp(travelled_ + speed_ * dt, 0.0f, Length());
    sinceSwitch_ += dt;
    UpdateReachedEnd();
}

void PathFollower::MoveToClosestPoint(Vector3 position) {
    if (!HasPath()) return;
    float bestSquared = std::numeric_limits<float>::infinity();
    float bestTravelled = 0.0f;
    // Each segment is tested by projection: from (0,0) to (4,0), the position (1,3) gives t = 4/16
    // = 0.25, one unit in. On equal distances the earlier segment wins; a route of a single point
    // leaves 0.
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vector3 a = points_[i];
        const Vector3 ab = points_[i + 1] - a;
        const float lengthSquared = ab.sqrMagnitude();
        const float t = lengthSquared > 0.0f
                            ? Mathf::Clamp01(Vector3::Dot(position - a, ab) / lengthSquared)
                            : 0.0f;
        const float d = (a + ab * t - position).sqrMagnitude();
        if (d < bestSquared) {
            bestSquared = d;
            bestTravelled = cumulative_[i] + t * (cumulative_[i + 1] - cumulative_[i]);
        }
    }
    travelled_ = bestTravelled;
    UpdateReachedEnd();
}

Vector3 PathFollower::Position() const {
    if (!IsBlending()) return PointOnPath();
    // With speed 5 and a blend of 0.2 seconds, after 0.1 seconds the old way is 0.5 units along,
    // or less if the old route had less left, and both points count half.
    const Vector3 oldWay = blendOrigin_ + ClampMagnitude(blendMotion_, sinceSwitch_ * speed_);
    return Vector3::Lerp(oldWay, PointOnPath(), sinceSwitch_ / blendSeconds_);
}

Vector3 PathFollower::PointOnPath() const {
    if (!HasPath()) return {};
    const int segment = CurrentSegment();
    if (segment < 0) return points_.front();
    const float length = cumulative_[segment + 1] - cumulative_[segment];
    const float t = Mathf::Clamp01((travelled_ - cumulative_[segment]) / length);
    return Vector3::LerpUnclamped(points_[segment], points_[segment + 1], t);
}

Vector3 PathFollower::Tangent() const {
    const int segment = CurrentSegment();
    return segment < 0 ? Vector3{} : SegmentDirection(segment);
}

std::vector<Vector3> PathFollower::RemainingPoints() const {
    if (!HasPath()) return {};
    std::vector<Vector3> rest{PointOnPath()};
    // Strictly ahead, so a corner the point stands on is not listed twice.
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (cumulative_[i] > travelled_) rest.push_back(points_[i]);
    return rest;
}

bool PathFollower::IsBlending() const {
    return HasPath() && blendSeconds_ > 0.0f && sinceSwitch_ < blendSeconds_;
}

// At a corner the segment ahead is the current one; at the end, the last one travelled.
int PathFollower::CurrentSegment() const {
    // With sums 0, 3, 3, 5 and 3 travelled, segment 0 is used up, 1 has no length and 2 is chosen.
    int lastWithLength = -1;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        if (cumulative_[i + 1] <= cumulative_[i]) continue;
        lastWithLength = static_cast<int>(i);
        if (cumulative_[i + 1] > travelled_) break;
    }
    return lastWithLength;
}

Vector3 PathFollower::SegmentDirection(int segment) const {
    const float length = cumulative_[segment + 1] - cumulative_[segment];
    return (points_[segment + 1] - points_[segment]) / length;
}

// A route left unfinished is blended out of along its own direction.
void PathFollower::RememberMotionForBlend() {
    const bool unfinished = HasPath() && RemainingDistance() >= kEndTolerance;
    if (!unfinished || blendSeconds_ <= 0.0f) {
        // Infinity means no blend: it is never below blendSeconds_, and adding time does not
        // change it.
        sinceSwitch_ = std::numeric_limits<float>::infinity();
        return;
    }
    // Position() still uses the old blend here, so a switch during a blend starts from where the
    // point is seen; the clock is reset last for that reason.
    blendOrigin_ = Position();
    blendMotion_ = Tangent() * RemainingDistance();
    sinceSwitch_ = 0.0f;
}

// A route that turns back on the old direction starts a little behind the closest point, so the
// blend does not snap the point around.
void PathFollower::StepBackIfReversing(Vector3 oldTangent) {
    if (blendSeconds_ <= 0.0f) return;
    // A full reversal gives 1: at speed 2 and 0.2 seconds the start moves back 0.4 units, but not
    // past the route's beginning. Right angles and forward turns give 0.
    const float opposition = std::max(-Vector3::Dot(oldTangent, Tangent()), 0.0f);
    travelled_ = std::max(0.0f, travelled_ - opposition * speed_ * blendSeconds_);
}

void PathFollower::UpdateReachedEnd() { reachedEnd_ = HasPath() && RemainingDistance() < kEndTolerance; }

}  // namespace engine
