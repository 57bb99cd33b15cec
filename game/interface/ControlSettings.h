#pragma once
// The pointer cursor's pictures and the left-handed cursor option, stored as "InvertCursor"
// (present means on). The chosen set is handed to CursorChange; a change shows from the next start.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Toggle.h"

namespace fleet {

class ControlSettings : public engine::Component {
    ENGINE_COMPONENT(ControlSettings, engine::Component)
public:
    static inline const std::string kInvertCursor = "InvertCursor";
    // Texture pixels from the top-left corner: the tip of each set's arrow.
    static constexpr engine::Vector2 hotspot{10.24f, 0.0f};
    static constexpr engine::Vector2 hotspotLeft{53.8f, 0.0f};

    ENGINE_FIELD(engine::Asset<engine::Sprite>, cursorMain);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, cursorOnButton);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, cursorGrab);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, cursorMainLeft);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, cursorOnButtonLeft);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, cursorGrabLeft);
    // May be unset.
    ENGINE_FIELD(engine::Handle<engine::Toggle>, invertMouseToggle);

    // Does not change the cursor shown now.
    void SetInvertCursor(bool leftHanded);
    ENGINE_METHOD(SetInvertCursor);
    void LeftHandCursors();
    void NormalCursors();

    void Start() override;
};

}  // namespace fleet
