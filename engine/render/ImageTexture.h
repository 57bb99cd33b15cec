#pragma once
// A picture held in memory as RGBA pixels. It can be drawn on any target: each target makes its
// own native copy the first time it draws it and keeps it until the picture or the target goes.
#include <cstdint>
#include <memory>

#include "engine/render/Draw.h"

struct SDL_Surface;

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class ImageTexture : public Texture {
public:
    // Takes the surface, converted to RGBA32; nullptr for a null surface or a failed conversion.
    static std::shared_ptr<ImageTexture> FromSurface(SurfacePtr surface);
    ~ImageTexture() override;
    ImageTexture(const ImageTexture&) = delete;
    ImageTexture& operator=(const ImageTexture&) = delete;

    int width() const override;
    int height() const override;
    // Unique for the run, never reused: the key of the targets' native copies.
    std::uint64_t id() const { return id_; }
    SDL_Surface* surface() const { return surface_.get(); }

private:
    explicit ImageTexture(SurfacePtr surface);
    SurfacePtr surface_;
    std::uint64_t id_;
};

}  // namespace engine
