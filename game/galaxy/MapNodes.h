#pragma once
// One sector node of the galaxy map; its object bears the sector's scene name.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/galaxy/TargetMover.h"

namespace fleet {

class MapNodes : public engine::Component {
    ENGINE_COMPONENT(MapNodes, engine::Component)
public:
    // The sectors each side owns, counted as the nodes wake.
    static inline int faction1TotalSectors = 0;
    static inline int faction2TotalSectors = 0;
    static inline int piratesTotalSectors = 0;

    // The sector's display name.
    ENGINE_FIELD(std::string, sectorName);
    // The level of the sector's station, 1 to 4.
    ENGINE_FIELD(int, stationLevel, 1);
    // The fleet marker object.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, AI);
    ENGINE_FIELD(engine::Handle<TargetMover>, targetMover);
    // The owner as placed on the map; at most one is set.
    ENGINE_FIELD(bool, isFaction1Area, false);
    ENGINE_FIELD(bool, isFaction2Area, false);
    ENGINE_FIELD(bool, isPirateArea, false);
    // The image on the node's first child; it shows the owner's colour.
    engine::Handle<engine::Image> childImage;

    void Awake() override;
};

}  // namespace fleet
