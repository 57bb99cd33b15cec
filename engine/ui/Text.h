#pragma once
// Interface text: the text, colour, pixel size, bold, alignment in the element's rectangle,
// wrapping, an optional best fit between two sizes, and an outline.
#include <string>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)
public:
    ENGINE_FIELD(std::string, text);
    ENGINE_FIELD(int, fontSize, 14);
    ENGINE_FIELD(bool, bold, false);
    ENGINE_FIELD(TextAnchor, alignment, TextAnchor::UpperLeft);
    ENGINE_FIELD(bool, wrap, true);
    ENGINE_FIELD(float, lineSpacing, 1.0f);
    // Best fit: the largest size from minSize to maxSize at which the text fits its rectangle.
    ENGINE_FIELD(bool, bestFit, false);
    ENGINE_FIELD(int, minSize, 10);
    ENGINE_FIELD(int, maxSize, 40);
    // Outline thickness as a fraction of the pixel size (0 is none).
    ENGINE_FIELD(float, outlineWidth, 0.0f);
    ENGINE_FIELD(Color, outlineColor, 0.0f, 0.0f, 0.0f, 1.0f);

    // The width of the longest line unwrapped, and the height of the text wrapped at the
    // rectangle's width: what a layout or a size fitter gives the element.
    float preferredWidth() const;
    float preferredHeight() const;
    Vector2 preferredSize() override { return {preferredWidth(), preferredHeight()}; }
    // The text as it is laid out in the rectangle now: its lines and their extent.
    TextBlock LayoutInRect() const;
    // The pixel size in use (the best fit, or fontSize).
    int shownFontSize() const;

    void Draw(const UIDrawContext& ctx) override;

private:
    TextStyle StyleAt(int size) const;
    float RectWidth() const;
};

}  // namespace engine
