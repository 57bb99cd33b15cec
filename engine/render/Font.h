#pragma once
// Fonts for world and interface text (SDL2_ttf with the DejaVu faces). Works headless: measuring
// and rasterising need no window.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Draw.h"

namespace engine {

enum class FontStyle { Regular, Bold };

class Font {
public:
    // A cached font of the DejaVu Sans family at a pixel size; nullptr (logged once) when the
    // font file cannot be opened.
    static std::shared_ptr<Font> Get(int pixelSize, FontStyle style = FontStyle::Regular);
    virtual ~Font() = default;
    virtual int pixelSize() const = 0;
    virtual int lineHeight() const = 0;
    // Width and height in pixels of one line of UTF-8 text.
    virtual Vector2 Measure(std::string_view utf8) const = 0;
    // The text as a white image (tint it when drawing), cached; nullptr for empty text or when
    // no drawing surface exists.
    virtual std::shared_ptr<Texture> Render(std::string_view utf8) const = 0;
};

}  // namespace engine
