/*
 * Checks a graph that links points no farther apart than a given distance, and the questions asked
 * of it: neighbours, reachability, nearest point and shortest route. Each graph is made by Build
 * from a list of points, and a point's place in that list is the index used in every answer. Ties
 * go to the lower index, which keeps the results repeatable.
 */
#include <gtest/gtest.h>

#include "engine/nav/PathGraph.h"

using engine::PathGraph;
using engine::Vector2;

namespace {

PathGraph Build(std::vector<Vector2> points, float maxDistance) {
    PathGraph graph;
    graph.Rebuild(std::move(points), maxDistance);
    return graph;
}

}  // namespace

TEST(PathGraph, LinkDistanceIsInclusive) {
    struct Case {
        Vector2 a, b;
        float maxDistance;
        bool linked;
    } cases[] = {
        {{0, 0}, {5.4f, 0}, 5.4f, true},
        {{0, 0}, {5.4001f, 0}, 5.4f, false},
        {{0, 0}, {0, -5.4f}, 5.4f, true},
        {{1, 1}, {4, 5}, 5.0f, true},
    };
    for (const auto& c : cases) {
        PathGraph graph = Build({c.a, c.b}, c.maxDistance);
        EXPECT_EQ(graph.Reachable(0, 1), c.linked) << c.b.x << "," << c.b.y;
        EXPECT_EQ(graph.Neighbours(0).size(), c.linked ? 1u : 0u);
    }
}

TEST(PathGraph, ReachabilityFollowsConnectedParts) {
    // Two chains far apart: 0-1-2 and 3-4.
    PathGraph graph = Build({{0, 0}, {5, 0}, {10, 0}, {30, 0}, {34, 0}}, 5.4f);
    EXPECT_TRUE(graph.Reachable(0, 2));
    EXPECT_TRUE(graph.Reachable(4, 3));
    EXPECT_FALSE(graph.Reachable(2, 3));
    // Index 5 is one past the last point; the answer is false, not a failure.
    EXPECT_FALSE(graph.Reachable(0, 5));
    EXPECT_EQ(graph.Neighbours(1), (std::vector<int>{0, 2}));
    EXPECT_TRUE(graph.ShortestRoute(0, 4).empty());
}

TEST(PathGraph, NearestPointPrefersLowerIndexOnTies) {
    PathGraph graph = Build({{0, 0}, {4, 0}, {2, 3}}, 5.4f);
    // (2, 0) is 2 away from points 0 and 1 and 3 away from point 2, so this is a true tie.
    EXPECT_EQ(graph.NearestPoint({2, 0}), 0);
    EXPECT_EQ(graph.NearestPoint({3.9f, 0.1f}), 1);
    EXPECT_EQ(graph.NearestPoint({2, 2}), 2);
    // A graph without points has no nearest one, hence the optional result.
    EXPECT_FALSE(Build({}, 5.4f).NearestPoint({0, 0}).has_value());
}

TEST(PathGraph, ShortestRouteByLengthThenLowerIndex) {
    struct Case {
        const char* what;
        std::vector<Vector2> points;
        std::vector<int> route;
    } cases[] = {
        // Through 2 is shorter than through 1, though 1 has the lower index.
        {"shorter wins", {{0, 0}, {4, 3}, {4, 0.5f}, {8, 0}}, {0, 2, 3}},
        // Mirror images: equally long, so the lower index wins whichever side it is on.
        {"tie, lower index above", {{0, 0}, {4, 3}, {4, -3}, {8, 0}}, {0, 1, 3}},
        {"tie, lower index below", {{0, 0}, {4, -3}, {4, 3}, {8, 0}}, {0, 1, 3}},
        // A link exactly the maximum long is taken: 0-3 is 5.4, round by 1 and 2 is 15.4.
        {"link at the maximum", {{0, 0}, {0, 5}, {5.4f, 5}, {5.4f, 0}}, {0, 3}},
    };
    for (const auto& c : cases) {
        PathGraph graph = Build(c.points, 5.4f);
        EXPECT_EQ(graph.ShortestRoute(0, 3), c.route) << c.what;
    }
}
