#pragma once
// One ship card of the station ship shops. Its flags, set on the card template, tell at which kinds
// of station the card is offered.
#include "engine/core/GameObject.h"

namespace fleet {

class BuyShipStats : public engine::Component {
    ENGINE_COMPONENT(BuyShipStats, engine::Component)
public:
    ENGINE_FIELD(bool, canSpawnInF1Station, false);
    ENGINE_FIELD(bool, canSpawnInF2Station, false);
    ENGINE_FIELD(bool, canSpawnInPirateStation, false);
};

}  // namespace fleet
