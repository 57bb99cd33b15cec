#pragma once
// The galaxy map's route controller.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/galaxy/AILerp.h"

namespace fleet {

class MapNodes;

class TargetMover : public engine::Component {
    ENGINE_COMPONENT(TargetMover, engine::Component)
public:
    // The station-level labels of every node, shown and hidden together; each node adds its own.
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, mapNodesStationLevel);
    // The node on which the fleet stands.
    ENGINE_FIELD(engine::Handle<engine::Transform>, currentMapNodeTransform);
    // The fleet marker.
    ENGINE_FIELD(engine::Handle<AILerp>, aILerp);
    // A departure from the sector is under way.
    ENGINE_FIELD(bool, isPreparingHyperJump, false);
    // Fleet ships still to jump during a departure.
    ENGINE_FIELD(std::int32_t, tempShipCount, 0);
    // Objects hidden while the map serves a departure.
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, disableOnHyperJumpPage);
    // Stops presses on the map while the fleet's flight starts.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, clickBlock);

    // The map direction from the sector being entered back toward the one the fleet came from.
    static inline engine::Vector3 targetDirExit;

    // The travel target: the last pressed node that can be reached and is not the current sector.
    MapNodes* TravelTarget() const;

private:
    engine::Handle<MapNodes> selectedMapNode;
};

}  // namespace fleet
