#pragma once
// The red dot on a command sub-panel's repair button, shown while its ship is damaged, until the
// button is pressed.
#include "engine/core/GameObject.h"
#include "game/combat/ShipStats.h"

namespace fleet {

class BlinkUntillClicked : public engine::Component {
    ENGINE_COMPONENT(BlinkUntillClicked, engine::Component)
public:
    ENGINE_FIELD(engine::Handle<ShipStats>, shipStats);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, redDot);

    void StopBlinking();
    ENGINE_METHOD(StopBlinking);

    void Awake() override;
    void OnEnable() override;
};

}  // namespace fleet
