/*
 * Links points that lie close enough, labels the connected parts, and searches shortest routes
 * over the links. Rebuild prepares all of this in a fixed order: links need the points and the
 * distance, labels need the links. Queries then only read the result, and the labels let a search
 * between separate parts be turned down without expanding a point. The generation comes from one
 * counter shared by all graphs.
 */
#include "engine/nav/PathGraph.h"

#include <algorithm>
#include <limits>
#include <queue>

namespace engine {
namespace {

std::uint64_t NextGeneration() {
    static std::uint64_t last = 0;
    return ++last;
}

// Worked in double, so costs summed along a route lose less to rounding.
double Distance(Vector2 a, Vector2 b) {
    double dx = static_cast<double>(a.x) - b.x;
    double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// An entry of the open list; the smaller estimate comes first, then the lower index.
struct OpenEntry {
    double estimate;
    int index;
    // std::greater calls this, which makes the priority queue hand out the smallest first: with
    // equal estimates of 5, index 2 leaves before index 7.
    bool operator>(const OpenEntry& o) const {
        return estimate != o.estimate ? estimate > o.estimate : index > o.index;
    }
};

}  // namespace

void PathGraph::Rebuild(std::vector<Vector2> points, float maxDistance) {
    points_ = std::move(points);
    maxDistance_ = maxDistance;
    LinkPoints();
    LabelComponents();
    generation_ = NextGeneration();
}

// Squared distances, so that points exactly the maximum distance apart are linked.
void PathGraph::LinkPoints() {
    neighbours_.assign(points_.size(), {});
    const float maxSquared = maxDistance_ * maxDistance_;
    for (int a = 0; a < Count(); ++a) {
        for (int b = a + 1; b < Count(); ++b) {
            // With a distance of 5, (0,0) and (3,4) give 25 > 25, which is false, so they are
            // linked.
            if ((points_[a] - points_[b]).sqrMagnitude() > maxSquared) continue;
            neighbours_[a].push_back(b);
            neighbours_[b].push_back(a);
        }
    }
    for (auto& list : neighbours_) std::sort(list.begin(), list.end());
}

void PathGraph::LabelComponents() {
    component_.assign(points_.size(), -1);
    int label = 0;
    for (int start = 0; start < Count(); ++start) {
        if (component_[start] >= 0) continue;
        std::vector<int> stack{start};
        component_[start] = label;
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            for (int n : neighbours_[i]) {
                if (component_[n] >= 0) continue;
                // Labelled when pushed, so no point enters the stack twice. With 0 and 1 linked
                // and 2 alone, the labels are 0, 0, 1.
                component_[n] = label;
                stack.push_back(n);
            }
        }
        ++label;
    }
}

std::optional<int> PathGraph::NearestPoint(Vector2 position) const {
    std::optional<int> best;
    float bestSquared = std::numeric_limits<float>::infinity();
    for (int i = 0; i < Count(); ++i) {
        float d = (points_[i] - position).sqrMagnitude();
        if (d < bestSquared) {
            bestSquared = d;
            best = i;
        }
    }
    return best;
}

const std::vector<int>& PathGraph::Neighbours(int i) const {
    static const std::vector<int> none;
    return Contains(i) ? neighbours_[i] : none;
}

bool PathGraph::Reachable(int a, int b) const {
    return Contains(a) && Contains(b) && component_[a] == component_[b];
}

// A* with the straight-line distance as the estimate. A point keeps the first predecessor that
// reached it at its lowest cost, so equal routes resolve towards the lower indices expanded first.
std::vector<int> PathGraph::ShortestRoute(int a, int b) const {
    // Without this check the walk back from an unreached b would return b alone.
    if (!Reachable(a, b)) return {};
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> cost(points_.size(), inf);
    std::vector<int> previous(points_.size(), -1);
    std::vector<bool> closed(points_.size(), false);
    std::priority_queue<OpenEntry, std::vector<OpenEntry>, std::greater<>> open;

    cost[a] = 0.0;
    open.push({Distance(points_[a], points_[b]), a});
    while (!open.empty()) {
        int i = open.top().index;
        open.pop();
        // A cheaper way pushes a second entry instead of changing the first; the outdated one is
        // skipped here.
        if (closed[i]) continue;
        closed[i] = true;
        // The straight line is never longer than the links still to travel, so the cost of b is
        // final once it leaves the queue.
        if (i == b) break;
        for (int n : neighbours_[i]) {
            double through = cost[i] + Distance(points_[i], points_[n]);
            if (closed[n] || through >= cost[n]) continue;
            cost[n] = through;
            previous[n] = i;
            open.push({through + Distance(points_[n], points_[b]), n});
        }
    }

    std::vector<int> route;
    // The start keeps -1 as its predecessor, which ends the walk; a equal to b gives just that one
    // index.
    for (int i = b; i != -1; i = previous[i]) route.push_back(i);
    std::reverse(route.begin(), route.end());
    return route;
}

}  // namespace engine
