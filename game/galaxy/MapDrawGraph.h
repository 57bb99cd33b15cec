#pragma once
// The link graph of the galaxy map: sits on the nodes' parent, makes the nodes the points of the
// path-finding graph, draws one line per linked pair and holds the owner colours of the map.
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/PointGraph.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"

namespace fleet {

class MapDrawGraph : public engine::Component {
    ENGINE_COMPONENT(MapDrawGraph, engine::Component)
public:
    using LinkedPair = std::pair<int, int>;

    ENGINE_FIELD(engine::Color, faction1Color);
    ENGINE_FIELD(engine::Color, faction2Color);
    ENGINE_FIELD(engine::Color, pirateColor);
    // The losing faction's sectors once the arrival cinematic has been played.
    ENGINE_FIELD(engine::Color, vorraxColor);
    // The map panel's route line.
    ENGINE_FIELD(engine::Handle<engine::LineRenderer>, targetMover);
    // Shown and hidden as a whole.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, allGraphLinesParent);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, graphLinePrefab);

    // One link line per linked pair, in pair order: an interface bar stretched between two nodes.
    std::vector<engine::Handle<engine::RectTransform>> linesLR;

    // Node index pairs (child order) at most the graph's link distance apart, each pair once,
    // ordered by the first node, then the second.
    std::vector<LinkedPair> LinkedPairs() const;

    // Shows the lines and puts each on its pair under the link distance in force now.
    void DrawGraph();
    ENGINE_METHOD(DrawGraph);
    // Hides the lines, empties the route line and closes the map page.
    void DisableGraphLines();
    ENGINE_METHOD(DisableGraphLines);

    void Start() override;

private:
    // The map page is this far above the nodes' parent.
    static constexpr int kMapPageLevelsUp = 3;

    engine::PointGraph* Graph() const;
    std::vector<engine::Vector3> NodePositions() const;
    void MakeLines(std::size_t count);
    static void PlaceLine(engine::RectTransform& line, engine::Vector3 from, engine::Vector3 to);
};

}  // namespace fleet
