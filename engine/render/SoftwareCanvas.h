#pragma once
// An offscreen picture drawn by SDL's software renderer: screenshots, tests and benchmarks.
#include <filesystem>
#include <memory>

#include "engine/render/ImageTexture.h"
#include "engine/render/SdlDrawTarget.h"

namespace engine {

class SoftwareCanvas {
public:
    // nullptr (logged) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<SoftwareCanvas> Make(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    SdlDrawTarget& target() { return *target_; }
    SDL_Surface* surface() const { return surface_.get(); }
    int width() const;
    int height() const;
    // Finishes the queued drawing into the surface.
    void Flush();
    bool SavePng(const std::filesystem::path& file);

private:
    SoftwareCanvas() = default;
    SurfacePtr surface_;
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    // Declared last so that it goes first: its textures belong to the renderer.
    std::unique_ptr<SdlDrawTarget> target_;
};

}  // namespace engine
