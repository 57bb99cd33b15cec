/*
 * Draws the links between the galaxy map's nodes as stretched interface bars. Start hands this
 * object's children to the path-finding graph and fills a pool of lines; DrawGraph works out the
 * pairs again, adds the lines that are lacking and lays line i on pair i. A node is known
 * throughout by its child index, so the pairs and the positions must be taken from the same,
 * unchanged set of children.
 */
#include "game/galaxy/MapDrawGraph.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/PathGraph.h"

namespace fleet {

// The link distance may still be raised by the mission controller after the lines are made, so
// DrawGraph makes any line the pairs of the higher distance need.
void MapDrawGraph::Start() {
    engine::PointGraph* graph = Graph();
    if (!graph) return;
    // The root has to be in place before the scan, which takes its points from the nodes below it.
    graph->root = &transform();
    graph->Scan();
    MakeLines(LinkedPairs().size());
}

engine::PointGraph* MapDrawGraph::Graph() const {
    auto* graph = engine::FindObjectOfType<engine::PointGraph>(true);
    if (!graph) engine::Log::Error("MapDrawGraph: no path-finding graph");
    return graph;
}

std::vector<engine::Vector3> MapDrawGraph::NodePositions() const {
    std::vector<engine::Vector3> positions;
    for (engine::Transform* node : transform().children()) positions.push_back(node->position());
    return positions;
}

// Distances are measured in x and y alone, so a node's depth never makes or breaks a link.
std::vector<MapDrawGraph::LinkedPair> MapDrawGraph::LinkedPairs() const {
    engine::PointGraph* graph = Graph();
    if (!graph) return {};
    std::vector<engine::Vector2> points;
    for (engine::Vector3 p : NodePositions()) points.push_back({p.x, p.y});
    // The path graph's own link rule, so that the lines show exactly the links routes can take.
    engine::PathGraph links;
    links.Rebuild(std::move(points), graph->maxDistance);
    std::vector<LinkedPair> pairs;
    // A link is listed at both of its ends. Keeping b > a leaves one: nodes 2 and 5 give (2, 5)
    // when a is 2 and nothing when a is 5.
    for (int a = 0; a < links.Count(); ++a)
        for (int b : links.Neighbours(a))
            if (b > a) pairs.emplace_back(a, b);
    return pairs;
}

// Adds this many lines to those already there. An error ends it early, so linesLR may stay shorter
// than the pairs, which is why DrawGraph's loop is bounded by both sizes.
void MapDrawGraph::MakeLines(std::size_t count) {
    if (count == 0) return;
    if (!graphLinePrefab || !allGraphLinesParent) {
        engine::Log::Error("MapDrawGraph: graphLinePrefab or allGraphLinesParent is null");
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* copy = engine::Instantiate(*graphLinePrefab, &allGraphLinesParent->transform());
        auto* line = copy->GetComponent<engine::RectTransform>();
        if (!line) {
            engine::Log::Error("MapDrawGraph: graphLinePrefab has no RectTransform");
            return;
        }
        linesLR.emplace_back(line);
    }
}

void MapDrawGraph::DrawGraph() {
    if (!allGraphLinesParent) {
        engine::Log::Error("MapDrawGraph: allGraphLinesParent is null");
        return;
    }
    allGraphLinesParent->SetActive(true);
    std::vector<LinkedPair> pairs = LinkedPairs();
    // Just the shortfall is made: 12 lines and 15 pairs give 3 new ones.
    if (pairs.size() > linesLR.size()) MakeLines(pairs.size() - linesLR.size());
    std::vector<engine::Vector3> positions = NodePositions();
    for (std::size_t i = 0; i < pairs.size() && i < linesLR.size(); ++i) {
        engine::RectTransform* line = linesLR[i].get();
        if (!line) continue;
        PlaceLine(*line, positions[static_cast<std::size_t>(pairs[i].first)],
                  positions[static_cast<std::size_t>(pairs[i].second)]);
    }
}

// The bar's centre on the midpoint, its length the distance, turned along the link; its
// thickness is the template's.
void MapDrawGraph::PlaceLine(engine::RectTransform& line, engine::Vector3 from, engine::Vector3 to) {
    engine::Transform& t = line.transform();
    engine::Transform* parent = t.parent();
    // Size and local position are in the parent's units, so both ends are converted first; on a
    // scaled map the world distance would give a bar of the wrong length.
    engine::Vector3 a = parent ? parent->InverseTransformPoint(from) : from;
    engine::Vector3 b = parent ? parent->InverseTransformPoint(to) : to;
    // From (0, 0) to (30, 40) the length is 50, the angle about 53 degrees and the centre (15,
    // 20).
    engine::Vector3 along = b - a;
    float length = std::hypot(along.x, along.y);
    float degrees = std::atan2(along.y, along.x) * engine::Mathf::Rad2Deg;
    line.SetSizeDelta({length, line.sizeDelta().y});
    t.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
    t.SetLocalPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, 0.0f});
    line.Sync();
}

// Each part is handled by itself, so a missing line parent or route line does not keep the page
// from closing. The page goes last because this object lies beneath it.
void MapDrawGraph::DisableGraphLines() {
    if (allGraphLinesParent) allGraphLinesParent->SetActive(false);
    else engine::Log::Error("MapDrawGraph: allGraphLinesParent is null");
    if (targetMover) targetMover->SetPositionCount(0);
    else engine::Log::Error("MapDrawGraph: targetMover is null");
    engine::GameObject* page = &gameObject();
    for (int i = 0; i < kMapPageLevelsUp && page; ++i) page = page->parentObject();
    if (!page) {
        engine::Log::Error("MapDrawGraph: no map page three levels up");
        return;
    }
    page->SetActive(false);
}

}  // namespace fleet
