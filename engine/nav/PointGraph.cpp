/*
 * Feeds the x and y of the root's children to a PathGraph, on Awake and on each later Scan.
 */
#include "engine/nav/PointGraph.h"

namespace engine {

void PointGraph::Awake() { Scan(); }

void PointGraph::Scan() {
    std::vector<Vector2> points;
    if (Transform* r = root.get()) {
        points.reserve(static_cast<std::size_t>(r->childCount()));
        for (Transform* child : r->children()) {
            Vector3 p = child->position();
            points.push_back({p.x, p.y});
        }
    }
    // Rebuilt in place, so holders of graph() see the new points.
    graph_->Rebuild(std::move(points), maxDistance);
}

}  // namespace engine
