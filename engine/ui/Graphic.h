#pragma once
// Something an interface element shows (an image, a text): its colour, and whether it catches
// the pointer.
#include "engine/core/GameObject.h"
#include "engine/ui/UIDraw.h"

namespace engine {

class RectTransform;
class Canvas;

class Graphic : public Component {
    ENGINE_COMPONENT(Graphic, Component)
public:
    ENGINE_FIELD(Color, color, 1.0f, 1.0f, 1.0f, 1.0f);
    ENGINE_FIELD(bool, raycastTarget, true);

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // A tint over the colour, set by the control that uses this graphic (pressed, disabled);
    // the colour itself stays as set.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    // The size the content asks for along each axis (a text's measured size); negative where it
    // asks for nothing.
    virtual Vector2 preferredSize() { return {-1.0f, -1.0f}; }
    // Drawn, and hit, only outside the area the masks above it mark: a hole where the mask is.
    virtual bool drawnOutsideMasks() const { return false; }
    virtual void Draw(const UIDrawContext& ctx) = 0;

private:
    Color tint_ = Color::white();
};

}  // namespace engine
