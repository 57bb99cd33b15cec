#pragma once
// A navigation bar button that shows its selected sprite while the object carrying it is active.
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace fleet {

class NavButton : public engine::Component {
    ENGINE_COMPONENT(NavButton, engine::Component)
public:
    ENGINE_FIELD(engine::Asset<engine::Sprite>, selectedImage);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, normalImage);
    ENGINE_FIELD(engine::Handle<engine::Image>, image);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace fleet
