#pragma once
// The galaxy map's graph, on the parent of the map nodes: for now the owners' colours.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace fleet {

class MapDrawGraph : public engine::Component {
    ENGINE_COMPONENT(MapDrawGraph, engine::Component)
public:
    ENGINE_FIELD(engine::Color, faction1Color);
    ENGINE_FIELD(engine::Color, faction2Color);
    ENGINE_FIELD(engine::Color, pirateColor);
};

}  // namespace fleet
