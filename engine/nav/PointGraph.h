#pragma once
// The scene's path-finding graph of points: the children of `root`, in child order, are the
// points, linked when at most `maxDistance` apart. A change of either takes effect at the next
// Scan, so a caller that sets the distance decides when the graph is rebuilt.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/nav/PathGraph.h"

namespace engine {

class PointGraph : public Component {
    ENGINE_COMPONENT(PointGraph, Component)
public:
    ENGINE_FIELD(Handle<Transform>, root);
    ENGINE_FIELD(float, maxDistance, 5.4f);

    // Rebuilds the graph from the root's children where they stand now; no root, no points.
    void Scan();
    // The graph as last scanned; route searchers share it.
    std::shared_ptr<const PathGraph> graph() const { return graph_; }

    void Awake() override;

private:
    std::shared_ptr<PathGraph> graph_ = std::make_shared<PathGraph>();
};

}  // namespace engine
