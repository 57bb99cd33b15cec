#pragma once
// An interface image: a plain colour or a sprite, drawn whole, as a sliced panel (corners kept,
// edges and middle stretched) or filled part way (a bar, a radial timer).
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_ENUM(ImageType, Simple, Sliced, Filled)
ENGINE_ENUM(ImageFillMethod, Horizontal, Vertical, Radial360)

// Edges of a sliced sprite in its pixels: these bands keep their size when the panel stretches.
struct SpriteBorder {
    ENGINE_RECORD(SpriteBorder)
    ENGINE_FIELD(float, left, 0.0f);
    ENGINE_FIELD(float, bottom, 0.0f);
    ENGINE_FIELD(float, right, 0.0f);
    ENGINE_FIELD(float, top, 0.0f);
};

class Image : public Graphic {
    ENGINE_COMPONENT(Image, Graphic)
public:
    // Empty: a plain colour.
    ENGINE_FIELD(Asset<Sprite>, sprite);
    ENGINE_FIELD(ImageType, imageType, ImageType::Simple);
    ENGINE_FIELD(ImageFillMethod, fillMethod, ImageFillMethod::Horizontal);
    // Where the fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
    // 1 right, 2 top, 3 left.
    ENGINE_FIELD(int, fillOrigin, 0);
    ENGINE_FIELD(float, fillAmount, 1.0f);
    ENGINE_FIELD(bool, fillClockwise, true);
    ENGINE_FIELD(bool, preserveAspect, false);
    ENGINE_FIELD(SpriteBorder, border);

    // The shape drawn, in the element's own space: polygons as fans from their first point, with
    // texture coordinates (v = 0 at the image's top row).
    struct Polygon {
        std::vector<Vector2> points;
        std::vector<Vector2> uv;
    };
    std::vector<Polygon> Shape() const;

    // The sprite's own size in pixels; nothing asked without a sprite.
    Vector2 preferredSize() override;
    void Draw(const UIDrawContext& ctx) override;

private:
    Rect DrawnRect() const;
    std::vector<Polygon> SlicedShape(Rect r) const;
};

}  // namespace engine
