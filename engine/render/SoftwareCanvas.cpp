/*
 * Builds an offscreen picture from a surface, a software renderer drawing into it and a draw
 * target over that renderer, then saves it as a PNG. SDL may hold drawing in a queue, so code that
 * reads the surface directly must call Flush first; SavePng does so itself.
 */
#include "engine/render/SoftwareCanvas.h"

#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::Make(int width, int height) {
    std::unique_ptr<SoftwareCanvas> c(new SoftwareCanvas());
    c->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (c->surface_) c->renderer_.reset(SDL_CreateSoftwareRenderer(c->surface_.get()));
    // One test covers both failures, since the renderer stays null when there is no surface.
    if (!c->renderer_) {
        Log::Error(std::string("SoftwareCanvas: cannot make an offscreen picture: ") + SDL_GetError());
        return nullptr;
    }
    c->target_ = std::make_unique<SdlDrawTarget>(c->renderer_.get(), width, height);
    return c;
}

SoftwareCanvas::~SoftwareCanvas() = default;

int SoftwareCanvas::width() const { return surface_->w; }
int SoftwareCanvas::height() const { return surface_->h; }

void SoftwareCanvas::Flush() { SDL_RenderFlush(renderer_.get()); }

bool SoftwareCanvas::SavePng(const std::filesystem::path& file) {
    Flush();
    if (IMG_SavePNG(surface_.get(), file.string().c_str()) != 0) {
        Log::Error("SoftwareCanvas: cannot write \"" + file.string() + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
