#pragma once
// The sector scene's mission controller.
#include "engine/core/GameObject.h"
#include "game/story/MainObjectives.h"

namespace fleet {

class CheckForMissions : public engine::Component {
    ENGINE_COMPONENT(CheckForMissions, engine::Component)
public:
    static inline engine::Handle<CheckForMissions> instance;

    ENGINE_FIELD(engine::Handle<MainObjectives>, mainObjectives);

    void Awake() override;
};

}  // namespace fleet
