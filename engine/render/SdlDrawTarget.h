#pragma once
// A DrawTarget over an SDL renderer: the window's, or a software renderer on a surface for
// screenshots and tests. It keeps the native copies of the pictures it has drawn, and can draw
// into textures of its own for the frame passes (supersampling, bloom).
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Draw.h"

namespace engine {

class ImageTexture;

struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

class SdlDrawTarget : public DrawTarget {
public:
    // The renderer must outlive the target. Width and height are the logical screen size.
    SdlDrawTarget(SDL_Renderer* renderer, int width, int height);
    ~SdlDrawTarget() override;
    SdlDrawTarget(const SdlDrawTarget&) = delete;
    SdlDrawTarget& operator=(const SdlDrawTarget&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void Triangles(const Texture* texture, const DrawVertex* vertices, int count, BlendMode blend) override;
    void PushClip(Rect screenRect) override;
    void PopClip() override;

    SDL_Renderer* renderer() const { return renderer_; }
    void SetLogicalSize(int width, int height);
    // Linear filtering of pictures (smoother when scaled), or nearest pixel.
    void SetLinearSampling(bool linear) { linear_ = linear; }
    void Clear(Color color);

    // A texture of this target to draw into, kept per slot and remade when the size changes.
    SDL_Texture* Layer(int slot, int pixelWidth, int pixelHeight);
    // Sends the drawing into a layer (its pixels = logical pixels × scale), or back to the output.
    void DrawInto(SDL_Texture* layer, float pixelScale);
    void DrawToOutput();

    // Drops the native copy of a picture that is going away, on every live target.
    static void ForgetEverywhere(std::uint64_t textureId);
    // Whether any target exists (pictures are only rasterised for one).
    static bool AnyAlive();

private:
    SDL_Texture* Native(const ImageTexture& image);
    void ApplyClip();

    SDL_Renderer* renderer_;
    int width_;
    int height_;
    float scale_ = 1.0f;
    bool linear_ = true;
    bool software_ = false;
    bool layerFailureLogged_ = false;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Vertex> split_;
    std::unordered_map<std::uint64_t, SdlTexturePtr> natives_;
    std::unordered_map<int, SdlTexturePtr> layers_;
    SdlDrawTarget* next_ = nullptr;
    SdlDrawTarget* previous_ = nullptr;
};

}  // namespace engine
