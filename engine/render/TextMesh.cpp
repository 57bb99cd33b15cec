/*
 * Draws the text as one quad: the font's image of the line is laid over LocalRect, which comes
 * from the measured size and also gives the bounds. The font is looked up on each use, so a
 * changed size or weight needs no further call.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Font> TextMesh::CurrentFont() const {
    return Font::Get(fontSize, bold ? FontStyle::Bold : FontStyle::Regular);
}

Vector2 TextMesh::Size() const {
    auto font = CurrentFont();
    if (!font || text.empty()) return {};
    return font->Measure(text) / Sprite::kPixelsPerUnit;
}

Rect TextMesh::LocalRect() const {
    Vector2 s = Size();
    float x = alignment == TextAlignment::Left ? 0.0f : (alignment == TextAlignment::Right ? -s.x : -s.x / 2);
    return {x, -s.y / 2, s.x, s.y};
}

std::optional<Rect> TextMesh::WorldBounds() const {
    if (text.empty()) return std::nullopt;
    return WorldBasis::Of(transform()).BoundsOf(LocalRect());
}

void TextMesh::Draw(RenderContext& ctx) {
    auto font = CurrentFont();
    auto image = font ? font->Render(text) : nullptr;
    if (!image) return;
    WorldBasis basis = WorldBasis::Of(transform());
    Rect r = LocalRect();
    Vector2 world[4] = {basis.At({r.xMin(), r.yMin()}), basis.At({r.xMax(), r.yMin()}),
                        basis.At({r.xMax(), r.yMax()}), basis.At({r.xMin(), r.yMax()})};
    Color tint = MaterialColor();
    ctx.AddQuad(world, {0, 0, 1, 1}, {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a});
    ctx.Flush(image.get(), MaterialBlend());
}

}  // namespace engine
