#pragma once
// The map panel's route line as the player sees it. The map shows through its own camera as an
// interface canvas, where world lines are not drawn, so the line's points are drawn here as bars on
// the map plane, one per stretch between two points, under the nodes.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"

namespace fleet {

class MapRouteLine : public engine::Component {
    ENGINE_COMPONENT(MapRouteLine, engine::Component)
public:
    // The route line whose points are drawn.
    ENGINE_FIELD(engine::Handle<engine::LineRenderer>, line);
    // One bar; its thickness and colour are the line's look.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, segmentPrefab);

    void LateUpdate() override;

private:
    void Place(engine::RectTransform& bar, engine::Vector3 from, engine::Vector3 to) const;

    std::vector<engine::Handle<engine::RectTransform>> bars;
};

}  // namespace fleet
