#pragma once
// Draws a sprite on its object: tinted, flipped, plain or tiled over a given size
// (backgrounds), with the effect of its material.
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

ENGINE_ENUM(SpriteDrawMode, Simple, Tiled)

class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer, Renderer)
public:
    ENGINE_FIELD(Asset<Sprite>, sprite);
    ENGINE_FIELD(Color, color, 1, 1, 1, 1);
    ENGINE_FIELD(bool, flipX, false);
    ENGINE_FIELD(bool, flipY, false);
    ENGINE_FIELD(SpriteDrawMode, drawMode, SpriteDrawMode::Simple);
    // The area covered in tiled mode, in local units; simple mode uses the sprite's own size.
    ENGINE_FIELD(Vector2, size, 1, 1);

    std::optional<Rect> WorldBounds() const override;
    void Draw(RenderContext& context) override;

private:
    Rect LocalRect() const;
    void DrawSimple(RenderContext& ctx, const WorldBasis& basis, const Texture* texture, Color tint, BlendMode blend,
                    Vector2 offset = {}, float scale = 1.0f, float turnDegrees = 0.0f);
    void DrawTiled(RenderContext& ctx, const WorldBasis& basis, const Texture* texture, Color tint, BlendMode blend);
    void DrawOutline(RenderContext& ctx, const WorldBasis& basis);
    void DrawPortal(RenderContext& ctx, const WorldBasis& basis, Color tint);
};

}  // namespace engine
