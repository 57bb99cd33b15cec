#pragma once
// The story's cinematic of a sector scene: letterbox bars and the interface hidden around it.
#include "engine/core/GameObject.h"

namespace fleet {

class Cinematic : public engine::Component {
    ENGINE_COMPONENT(Cinematic, engine::Component)
public:
    // The message shown when the hostile force's mother ship has left.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, VXDefeated);

    void Show();
    void Hide();
    void HidingUI();
    void ShowingUI();
};

}  // namespace fleet
