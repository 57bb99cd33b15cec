#pragma once
// Shared settings for an element and everything below it: transparency, whether its controls
// take input, whether it stops the pointer. Nested groups multiply their alpha and all must
// allow input, unless a group ignores the groups above it.
#include "engine/core/GameObject.h"

namespace engine {

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup, Component)
public:
    ENGINE_FIELD(float, alpha, 1.0f);
    ENGINE_FIELD(bool, interactable, true);
    ENGINE_FIELD(bool, blocksRaycasts, true);
    ENGINE_FIELD(bool, ignoreParentGroups, false);

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the enabled groups on the object and above it make of it.
    static State Effective(const GameObject& object);
};

}  // namespace engine
