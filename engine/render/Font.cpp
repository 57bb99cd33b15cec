/*
 * Opens fonts and measures and rasterises text through SDL_ttf, with two levels of cache.
 * Font::Get starts the library when first needed and shares one font per size and style. Each font
 * in turn keeps the lines it has rendered, keyed by their text. Measuring needs only the font,
 * while rendering gives nothing until a drawing surface is alive.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/SdlDrawTarget.h"

namespace engine {

namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
// Rendered lines kept per font; the cache starts over when it fills.
constexpr std::size_t kCachedLines = 256;

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

bool StartTtf() {
    // The static makes this a single attempt: a failure is logged once and remembered, not
    // retried.
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("Font: cannot start the font library: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

class TtfFont : public Font {
public:
    TtfFont(std::unique_ptr<TTF_Font, FontCloser> font, int size) : font_(std::move(font)), size_(size) {}

    int pixelSize() const override { return size_; }
    int lineHeight() const override { return TTF_FontLineSkip(font_.get()); }

    Vector2 Measure(std::string_view utf8) const override {
        // Empty text has no width but keeps the font's height, so a blank line still takes up
        // space in a layout.
        if (utf8.empty()) return {0.0f, static_cast<float>(TTF_FontHeight(font_.get()))};
        int w = 0, h = 0;
        // A string_view need not end in a zero, which the library requires, hence the copy.
        TTF_SizeUTF8(font_.get(), std::string(utf8).c_str(), &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    std::shared_ptr<Texture> Render(std::string_view utf8) const override {
        if (utf8.empty() || !SdlDrawTarget::AnyAlive()) return nullptr;
        std::string key(utf8);
        if (auto it = lines_.find(key); it != lines_.end()) return it->second;
        // Only the cache's own references go; images that callers still hold stay alive through
        // their shared pointers.
        if (lines_.size() >= kCachedLines) lines_.clear();
        SurfacePtr surface(TTF_RenderUTF8_Blended(font_.get(), key.c_str(), SDL_Color{255, 255, 255, 255}));
        auto image = ImageTexture::FromSurface(std::move(surface));
        if (!image) {
            Log::Error(std::string("Font: cannot render text: ") + TTF_GetError());
            return nullptr;
        }
        lines_.emplace(std::move(key), image);
        return image;
    }

private:
    std::unique_ptr<TTF_Font, FontCloser> font_;
    int size_;
    mutable std::map<std::string, std::shared_ptr<ImageTexture>> lines_;
};

}  // namespace

std::shared_ptr<Font> Font::Get(int pixelSize, FontStyle style) {
    static std::map<std::pair<int, FontStyle>, std::shared_ptr<Font>> fonts;
    static bool reported = false;
    // Clamped before the key is made, so sizes 0 and -5 share the font of size 1, and 600 gives
    // that of size 512.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto key = std::make_pair(pixelSize, style);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (!StartTtf()) return nullptr;
    std::string file = std::string(FLEET_FONT_DIR) + (style == FontStyle::Bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    std::unique_ptr<TTF_Font, FontCloser> font(TTF_OpenFont(file.c_str(), pixelSize));
    if (!font) {
        // Failures are not cached, so each later call tries the file again. The flag covers all
        // sizes and styles, which keeps the log to one line.
        if (!reported) Log::Error("Font: cannot open \"" + file + "\": " + TTF_GetError());
        reported = true;
        return nullptr;
    }
    auto made = std::make_shared<TtfFont>(std::move(font), pixelSize);
    fonts.emplace(key, made);
    return made;
}

}  // namespace engine
