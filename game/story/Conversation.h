#pragma once
// The story's dialog player of a sector scene.
#include "engine/core/GameObject.h"

namespace fleet {

class Conversation : public engine::Component {
    ENGINE_COMPONENT(Conversation, engine::Component)
public:
    // The hostile force's retreat dialog.
    void WeAreLeavingForNow();
};

}  // namespace fleet
