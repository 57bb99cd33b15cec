#pragma once
// The story's dialog player of a sector scene.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace fleet {

class Conversation : public engine::Component {
    ENGINE_COMPONENT(Conversation, engine::Component)
public:
    // The speakers' icons.
    ENGINE_FIELD(engine::Asset<engine::Sprite>, faction1Icon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, faction2Icon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, vorraxIcon);
    // One speaker icon per typed sentence, in order; appended by whoever starts a dialog.
    std::vector<engine::Asset<engine::Sprite>> factionIconsList;

    // The winning faction's greetings as the hostile force's event begins.
    void GreetingsOurFellowFriend();
    // The hostile force's retreat dialog.
    void WeAreLeavingForNow();
};

}  // namespace fleet
