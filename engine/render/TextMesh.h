#pragma once
// Text standing in the world at its object, one line, 32 font pixels per world unit.
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace engine {

ENGINE_ENUM(TextAlignment, Left, Center, Right)

class TextMesh : public Renderer {
    ENGINE_COMPONENT(TextMesh, Renderer)
public:
    ENGINE_FIELD(std::string, text);
    // Height of the letters in font pixels.
    ENGINE_FIELD(int, fontSize, 32);
    ENGINE_FIELD(bool, bold, false);
    ENGINE_FIELD(Color, color, 1, 1, 1, 1);
    // Where the object's position lies on the line: its left end, centre or right end.
    ENGINE_FIELD(TextAlignment, alignment, TextAlignment::Center);

    // The line's size in world units.
    Vector2 Size() const;

    std::optional<Rect> WorldBounds() const override;
    void Draw(RenderContext& context) override;

private:
    std::shared_ptr<Font> CurrentFont() const;
    Rect LocalRect() const;
};

}  // namespace engine
