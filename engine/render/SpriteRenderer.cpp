/*
 * Turns a sprite into textured quads: LocalRect gives the area around the pivot, WorldBasis
 * carries it into the world, and Draw picks the path by material kind and draw mode. An outline
 * goes down first and the picture over it; a portal replaces the plain or tiled picture. Both
 * effects are built from repeated DrawSimple calls. Draw checks the sprite and its texture, and
 * the helpers rely on that, as the two effects rely on a material being set.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {

// The portal is drawn as a few turned, shrinking copies: its swirl.
constexpr int kPortalLayers = 3;
// Shrink and fade are multiplied by the layer index, which limits the layer count: index 2 leaves
// 1 - 0.44 = 0.56 of the size and 1 - 0.6 = 0.4 of the alpha, but index 4 would make the alpha
// negative.
constexpr float kPortalLayerShrink = 0.22f;
constexpr float kPortalLayerFade = 0.3f;
// Degrees per second of spin per unit of "TwirlStrenght".
constexpr float kPortalSpinPerTwirl = 4.0f;
// "Dissolve" at which the gate shows whole, and at which nothing is left.
constexpr float kDissolveWhole = 0.15f;
constexpr float kDissolveGone = 5.0f;
constexpr float kPortalSmallest = 0.4f;
// Each inner layer is turned further by this many degrees per unit of "TwirlStrenght".
constexpr float kPortalTwistPerTwirl = 3.0f;

// Outline stamps around the sprite: the eight compass directions.
constexpr int kOutlineStamps = 8;


}  // namespace

Rect SpriteRenderer::LocalRect() const {
    Vector2 s = drawMode == SpriteDrawMode::Tiled ? size : (sprite ? sprite->size() : Vector2{});
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

std::optional<Rect> SpriteRenderer::WorldBounds() const {
    if (!sprite) return std::nullopt;
    Rect local = LocalRect();
    if (material && material->kind == MaterialKind::Outline) {
        // The outline width counts picture pixels: 4 adds 4 / 32 = 0.125 units on each side.
        float grow = material->outlineWidth / Sprite::kPixelsPerUnit;
        local = {local.x - grow, local.y - grow, local.width + 2 * grow, local.height + 2 * grow};
    }
    return WorldBasis::Of(transform()).BoundsOf(local);
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    const Texture* texture = sprite ? sprite->texture() : nullptr;
    if (!texture) return;
    WorldBasis basis = WorldBasis::Of(transform());
    Color tint = Multiply(color, MaterialColor());
    MaterialKind kind = material ? material->kind : MaterialKind::Sprite;
    // Drawn before the picture, which then covers the middle of the stamps and leaves their rim
    // showing.
    if (kind == MaterialKind::Outline) DrawOutline(ctx, basis);
    if (kind == MaterialKind::Portal) DrawPortal(ctx, basis, tint);
    else if (drawMode == SpriteDrawMode::Tiled) DrawTiled(ctx, basis, texture, tint, MaterialBlend());
    else DrawSimple(ctx, basis, texture, tint, MaterialBlend());
}

void SpriteRenderer::DrawSimple(RenderContext& ctx, const WorldBasis& basis, const Texture* texture, Color tint,
                                BlendMode blend, Vector2 offset, float scale, float turnDegrees) {
    Rect r = LocalRect();
    float c = std::cos(turnDegrees * Mathf::Deg2Rad), s = std::sin(turnDegrees * Mathf::Deg2Rad);
    auto corner = [&](float x, float y) {
        // Turn and scale act around the pivot in local space; the offset is added after the basis,
        // so it stays in world units whatever the object's own scale.
        Vector2 p{(x * c - y * s) * scale, (x * s + y * c) * scale};
        return basis.At(p) + offset;
    };
    Vector2 world[4] = {corner(r.xMin(), r.yMin()), corner(r.xMax(), r.yMin()), corner(r.xMax(), r.yMax()),
                        corner(r.xMin(), r.yMax())};
    // A flip starts at the far edge and runs backwards: flipX takes u from 1 to 0 while the
    // corners stay put.
    Rect uv{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
    ctx.AddQuad(world, uv, tint);
    ctx.Flush(texture, blend);
}

void SpriteRenderer::DrawTiled(RenderContext& ctx, const WorldBasis& basis, const Texture* texture, Color tint,
                               BlendMode blend) {
    Vector2 tile = sprite->size();
    // With a step of zero the loops below would not end.
    if (tile.x <= 0 || tile.y <= 0) return;
    Rect area = LocalRect();
    // The small margin keeps rounding from adding a sliver of a tile at the far edge. A width of
    // 2.5 with tiles of 1 starts them at -1.25, -0.25 and 0.75, the last cut to 0.5.
    for (float y = area.yMin(); y < area.yMax() - 1e-4f; y += tile.y) {
        for (float x = area.xMin(); x < area.xMax() - 1e-4f; x += tile.x) {
            float w = std::min(tile.x, area.xMax() - x), h = std::min(tile.y, area.yMax() - y);
            Rect piece{x, y, w, h};
            if (!ctx.view.Sees(basis.BoundsOf(piece))) continue;
            Vector2 world[4] = {basis.At({x, y}), basis.At({x + w, y}), basis.At({x + w, y + h}),
                                basis.At({x, y + h})};
            // A cut tile shows the matching part of the picture: its left and bottom.
            float u = w / tile.x, v = h / tile.y;
            Rect uv{flipX ? 1.0f : 0.0f, 1.0f - v, flipX ? -u : u, v};
            if (flipY) uv = {uv.x, 1.0f, uv.width, -v};
            ctx.AddQuad(world, uv, tint);
        }
    }
    // One flush serves all the tiles, since they share texture and blend.
    ctx.Flush(texture, blend);
}

void SpriteRenderer::DrawOutline(RenderContext& ctx, const WorldBasis& basis) {
    const Texture* shape = sprite->silhouette();
    if (!shape) return;
    // At least one screen pixel, so that a far zoom still shows the outline.
    float width = std::max(material->outlineWidth / Sprite::kPixelsPerUnit, 1.0f / ctx.view.pixelsPerUnit);
    Color outline = material->color;
    // The outline fades together with the sprite.
    outline.a *= color.a;
    for (int i = 0; i < kOutlineStamps; ++i) {
        float angle = 2.0f * Mathf::PI * static_cast<float>(i) / kOutlineStamps;
        Vector2 offset{std::cos(angle) * width, std::sin(angle) * width};
        DrawSimple(ctx, basis, shape, outline, BlendMode::Alpha, offset);
    }
}

void SpriteRenderer::DrawPortal(RenderContext& ctx, const WorldBasis& basis, Color tint) {
    const Material& m = *material;
    // A dissolve of 2.575 is halfway from 0.15 to 5, so shown is 0.5: half the alpha, and a size
    // of 0.4 + 0.6 * 0.5 = 0.7.
    float shown = 1.0f - Mathf::InverseLerp(kDissolveWhole, kDissolveGone, m.GetFloat(Material::kDissolve));
    if (shown <= 0.0f) return;
    float spin = m.GetFloat(Material::kTwirl) * kPortalSpinPerTwirl * Time::time();
    float scale = Mathf::Lerp(kPortalSmallest, 1.0f, shown);
    for (int i = 0; i < kPortalLayers; ++i) {
        Color layer = tint;
        layer.a *= shown * (1.0f - kPortalLayerFade * static_cast<float>(i));
        // Inner layers spin faster and lie further round: a twirl of 10 gives 40, 80 and 120
        // degrees per second, with leads of 0, 30 and 60 degrees.
        float turn = spin * static_cast<float>(i + 1) +
                     m.GetFloat(Material::kTwirl) * kPortalTwistPerTwirl * static_cast<float>(i);
        DrawSimple(ctx, basis, sprite->texture(), layer, BlendMode::Additive, {},
                   scale * (1.0f - kPortalLayerShrink * static_cast<float>(i)), turn);
    }
}

}  // namespace engine
