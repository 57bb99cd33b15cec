#pragma once
// A right click on a fleet card glides the camera to that card's ship.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/sector/ShipSelection.h"

namespace fleet {

class RightClickOnUI : public engine::Component {
    ENGINE_COMPONENT(RightClickOnUI, engine::Component)
public:
    ENGINE_FIELD(engine::Handle<engine::Button>, button);
    ENGINE_FIELD(engine::Handle<ShipSelection>, shipSelection);
    ENGINE_FIELD(std::int32_t, shipNumber, 0);

    void Start() override;
    void OnPointerClick(engine::PointerEventData& e) override;
};

}  // namespace fleet
