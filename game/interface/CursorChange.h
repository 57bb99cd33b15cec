#pragma once
// The pointer's look as the cursor options hand it over: the texture set in use and its hotspot,
// shared by every element. It switches itself off when it starts, which puts the current main
// cursor back on screen once.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace fleet {

class CursorChange : public engine::Component {
    ENGINE_COMPONENT(CursorChange, engine::Component)
public:
    using Texture = std::shared_ptr<const engine::Sprite>;

    // The set handed over last.
    static inline Texture cursorMainTexture;
    static inline Texture cursorOnButtonTexture;
    static inline Texture cursorGrabTexture;
    static inline engine::Vector2 hotspot;
    static inline bool isHolding = false;
    static inline bool isMouseEnter = false;

    ENGINE_FIELD(bool, dontChangeToDefaultOnClick, false);
    ENGINE_FIELD(bool, showGrabCursor, false);

    static void ShowMainCursor();

    void Start() override;
    void OnDisable() override;
};

}  // namespace fleet
