/*
 * Wraps an SDL surface as a texture. The constructor is private, so pictures come from
 * FromSurface, which turns away null and settles the pixel format first; width and height can
 * therefore read the surface without a check.
 */
#include "engine/render/ImageTexture.h"

#include <SDL.h>

#include "engine/render/SdlDrawTarget.h"

namespace engine {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

namespace {
// Counts up from 1, so no picture has the id 0.
std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

std::shared_ptr<ImageTexture> ImageTexture::FromSurface(SurfacePtr surface) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!surface) return nullptr;
    }
    return std::shared_ptr<ImageTexture>(new ImageTexture(std::move(surface)));
}

ImageTexture::ImageTexture(SurfacePtr surface) : surface_(std::move(surface)), id_(NextId()) {}

ImageTexture::~ImageTexture() { SdlDrawTarget::ForgetEverywhere(id_); }

int ImageTexture::width() const { return surface_->w; }
int ImageTexture::height() const { return surface_->h; }

}  // namespace engine
