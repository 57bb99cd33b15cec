#pragma once
// A graph over points in the plane: two points are linked when they are at most the maximum link
// distance apart. Links are never stored by the caller; they follow from the points and the distance.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class PathGraph {
public:
    // Replaces the points (their order is kept: it decides ties) and the maximum link distance.
    void Rebuild(std::vector<Vector2> points, float maxDistance);

    int Count() const { return static_cast<int>(points_.size()); }
    const std::vector<Vector2>& Points() const { return points_; }
    Vector2 Point(int i) const { return points_.at(static_cast<std::size_t>(i)); }
    float MaxDistance() const { return maxDistance_; }

    // Changes with every rebuild of any graph, so a cached answer can tell which graph it came from.
    std::uint64_t Generation() const { return generation_; }

    // The closest point; on equal distances the lower index. Empty when the graph has no points.
    std::optional<int> NearestPoint(Vector2 position) const;
    // Linked points of i in index order; empty for an index outside the graph.
    const std::vector<int>& Neighbours(int i) const;
    // Whether a and b lie in the same connected part; false for an index outside the graph.
    bool Reachable(int a, int b) const;
    // The shortest route by summed link length, as point indices from a to b inclusive; empty when
    // b cannot be reached from a. Among equally short routes the one through lower indices wins.
    std::vector<int> ShortestRoute(int a, int b) const;

private:
    bool Contains(int i) const { return i >= 0 && i < Count(); }
    void LinkPoints();
    void LabelComponents();

    std::vector<Vector2> points_;
    float maxDistance_ = 0.0f;
    std::vector<std::vector<int>> neighbours_;
    std::vector<int> component_;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
