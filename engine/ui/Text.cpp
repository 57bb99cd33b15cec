/*
 * Measures text and draws it line by line as textured rectangles. Layout works in canvas units,
 * while glyphs are rendered at their size in screen pixels and divided by the scale again for
 * placing. Drawing and LayoutInRect() both take their size from shownFontSize(), so the measured
 * block matches what is shown.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The outline's offset in pixels for each unit of its width, per pixel of the text's size.
constexpr float kOutlinePixelsPerSize = 0.15f;
const Vector2 kOutlineDirections[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

void DrawGlyphs(const UIDrawContext& ctx, const Transform& t, const Texture& texture, Rect r, Color color) {
    Vector3 corners[4] = {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
                          t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
    // The v coordinate runs downward: the top corners get 0 and the bottom ones 1.
    const Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    ctx.Fan(&texture, corners, uv, 4, color);
}

}  // namespace

TextStyle Text::StyleAt(int size) const { return {size, bold, lineSpacing}; }

float Text::RectWidth() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect().width : 0.0f;
}

float Text::preferredWidth() const { return TextLayout::Layout(text, StyleAt(fontSize), 0.0f).size.x; }

float Text::preferredHeight() const {
    // A width of 0 means no wrapping, so a wrapped text without a rectangle is also measured
    // unwrapped.
    return TextLayout::Layout(text, StyleAt(fontSize), wrap ? RectWidth() : 0.0f).size.y;
}

int Text::shownFontSize() const {
    RectTransform* rt = rectTransform();
    if (!bestFit || !rt) return fontSize;
    Rect r = rt->rect();
    // Tries each size from the largest down, with a full layout for each, and takes the first that
    // fits both ways. minSize is returned untested, so text may still overflow at that size.
    for (int size = maxSize; size > minSize; --size) {
        Vector2 s = TextLayout::Layout(text, StyleAt(size), wrap ? r.width : 0.0f).size;
        if (s.x <= r.width && s.y <= r.height) return size;
    }
    return minSize;
}

TextBlock Text::LayoutInRect() const {
    return TextLayout::Layout(text, StyleAt(shownFontSize()), wrap ? RectWidth() : 0.0f);
}

void Text::Draw(const UIDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (text.empty() || !rt) return;
    const Transform& t = transform();
    // Canvas units to screen pixels here: glyphs are made at the size they show.
    float scale = (ctx.ToScreen(t.TransformPoint({0, 1, 0})) - ctx.ToScreen(t.TransformPoint({0, 0, 0}))).magnitude();
    if (scale <= 0.0f) return;
    int size = shownFontSize();
    // Size 20 at a scale of 1.5 asks for a 30 pixel font.
    auto font = Font::Get(Mathf::RoundToInt(static_cast<float>(size) * scale), bold ? FontStyle::Bold : FontStyle::Regular);
    if (!font) return;

    TextBlock block = LayoutInRect();
    Rect r = rt->rect();
    Vector2 f = AnchorFraction(alignment);
    // In a rectangle 100 high, a block of 40 with fraction 0.5 starts 30 below the top edge. A
    // taller block makes the difference negative and sticks out above.
    float top = r.yMax() - (r.height - block.size.y) * (1.0f - f.y);
    Color fill = TintColor(color, tint());
    fill.a *= ctx.alpha;
    Color edge = outlineColor;
    // fill.a already holds the canvas alpha, so the outline fades together with the text.
    edge.a *= fill.a;
    // The outline is at least one pixel wide, then turned into canvas units: width 1, size 20 and
    // scale 1.5 give 4.5 pixels, or 3 units.
    float offset = outlineWidth > 0.0f
                       ? std::max(1.0f, outlineWidth * static_cast<float>(size) * scale * kOutlinePixelsPerSize) / scale
                       : 0.0f;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        auto texture = font->Render(line.text);
        // A skipped line still keeps its height, as lineTop is counted from the index.
        if (!texture) continue;
        float w = static_cast<float>(texture->width()) / scale, h = static_cast<float>(texture->height()) / scale;
        float lineTop = top - block.lineHeight * static_cast<float>(i);
        Rect glyphs{r.x + (r.width - line.width) * f.x, lineTop - h, w, h};
        // The eight shifted copies are drawn before the fill so that they lie beneath it.
        if (offset > 0.0f)
            for (Vector2 d : kOutlineDirections)
                DrawGlyphs(ctx, t, *texture, {glyphs.x + d.x * offset, glyphs.y + d.y * offset, w, h}, edge);
        DrawGlyphs(ctx, t, *texture, glyphs, fill);
    }
}

}  // namespace engine
