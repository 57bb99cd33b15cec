#pragma once
// The station's own part beside its ship record: the defence mission it belongs to and the
// sector view's station button, hidden when the station goes.
#include "engine/core/GameObject.h"

namespace fleet {

class DefenceMission;

class Station : public engine::Component {
    ENGINE_COMPONENT(Station, engine::Component)
public:
    engine::Handle<DefenceMission> defenceMission;
    engine::Handle<engine::GameObject> battleStationButton;

    // Fails the defence mission of this station.
    void DefenceMissionFailed();
    ENGINE_METHOD(DefenceMissionFailed);

    void OnDisable() override;
};

}  // namespace fleet
