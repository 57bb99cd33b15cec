/*
 * Draws triangle lists through an SDL renderer, converting bottom-left logical coordinates to
 * SDL's top-left pixels. Each target caches one native texture per picture id, and the live
 * targets are linked together so that a picture going away can be dropped from all of them.
 * DrawInto sets the destination and the pixel scale together, and Triangles and PushClip then
 * apply that scale. It also empties the clip stack, so clips must be pushed after it.
 */
#include "engine/render/SdlDrawTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageTexture.h"

namespace engine {

namespace {
// Live targets as a list threaded through them. The head is a plain pointer, so it stays valid
// while cached pictures are freed at exit.
SdlDrawTarget* gFirstTarget = nullptr;

SDL_BlendMode ToSdl(BlendMode blend) { return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

SDL_Color ToSdl(Color c) {
    return {Color::To8Bit(c.r), Color::To8Bit(c.g), Color::To8Bit(c.b), Color::To8Bit(c.a)};
}

// SDL's software renderer mis-maps textured triangles that cover many pixels (seams between a
// quad's halves, pictures wrapping round); it draws smaller pieces faithfully.
constexpr float kSoftwareTriangleSpan = 256.0f;

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    // The sum is done in int, so it cannot overflow a byte, and the added 1 rounds halves up: 254
    // and 255 give 255.
    auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// Cuts a triangle into four at its side midpoints until its box fits the span both ways. One 600
// pixels wide and high passes through 300 to 150, which makes 16 pieces.
void AppendSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out) {
    float spanX = std::max({a.position.x, b.position.x, c.position.x}) - std::min({a.position.x, b.position.x, c.position.x});
    float spanY = std::max({a.position.y, b.position.y, c.position.y}) - std::min({a.position.y, b.position.y, c.position.y});
    if (spanX <= kSoftwareTriangleSpan && spanY <= kSoftwareTriangleSpan) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    AppendSplit(a, ab, ca, out);
    AppendSplit(ab, b, bc, out);
    AppendSplit(ca, bc, c, out);
    AppendSplit(ab, bc, ca, out);
}
}  // namespace

SdlDrawTarget::SdlDrawTarget(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height), next_(gFirstTarget) {
    SDL_RendererInfo info;
    // When the query fails the target counts as not software, and its triangles are drawn unsplit.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // New targets join at the head of the list, so no walk is needed.
    if (next_) next_->previous_ = this;
    gFirstTarget = this;
}

SdlDrawTarget::~SdlDrawTarget() {
    // Unlinking here keeps ForgetEverywhere from walking into a destroyed target. With no previous
    // neighbour this target was the head, so the head moves on.
    if (previous_) previous_->next_ = next_;
    else gFirstTarget = next_;
    if (next_) next_->previous_ = previous_;
}

// Erasing an entry destroys its SDL texture. Targets that never drew the picture have no entry and
// are unaffected.
void SdlDrawTarget::ForgetEverywhere(std::uint64_t textureId) {
    for (SdlDrawTarget* t = gFirstTarget; t; t = t->next_) t->natives_.erase(textureId);
}

bool SdlDrawTarget::AnyAlive() { return gFirstTarget != nullptr; }

void SdlDrawTarget::SetLogicalSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

SDL_Texture* SdlDrawTarget::Native(const ImageTexture& image) {
    auto it = natives_.find(image.id());
    if (it == natives_.end()) {
        SDL_Texture* made = SDL_CreateTextureFromSurface(renderer_, image.surface());
        // A failure is not cached, so the next draw of this picture tries again and logs again.
        if (!made) {
            Log::Error(std::string("SdlDrawTarget: cannot make a texture: ") + SDL_GetError());
            return nullptr;
        }
        it = natives_.emplace(image.id(), SdlTexturePtr(made)).first;
    }
    return it->second.get();
}

void SdlDrawTarget::Triangles(const Texture* texture, const DrawVertex* vertices, int count, BlendMode blend) {
    // The clip test pairs with ApplyClip, which leaves SDL unclipped for an empty rectangle;
    // without it these triangles would show everywhere.
    if (count < 3 || (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0))) return;
    SDL_Texture* native = nullptr;
    if (texture) {
        auto* image = dynamic_cast<const ImageTexture*>(texture);
        // A texture that is not an ImageTexture has no surface to copy from, so nothing is drawn.
        if (!image || !(native = Native(*image))) return;
        SDL_SetTextureBlendMode(native, ToSdl(blend));
        SDL_SetTextureScaleMode(native, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    }
    // Leftover vertices that make no whole triangle are dropped: 8 become 6.
    count -= count % 3;
    vertices_.resize(static_cast<std::size_t>(count));
    const float h = static_cast<float>(height_);
    for (int i = 0; i < count; ++i) {
        const DrawVertex& v = vertices[i];
        // Flips y before scaling: at height 600 and scale 2, a y of 100 lands on pixel row 1000.
        vertices_[i] = {{v.position.x * scale_, (h - v.position.y) * scale_}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    const std::vector<SDL_Vertex>* drawn = &vertices_;
    // Only textured triangles on a software renderer are split; plain colours go through whole.
    if (native && software_) {
        split_.clear();
        for (int i = 0; i < count; i += 3) AppendSplit(vertices_[i], vertices_[i + 1], vertices_[i + 2], split_);
        drawn = &split_;
    }
    SDL_RenderGeometry(renderer_, native, drawn->data(), static_cast<int>(drawn->size()), nullptr, 0);
}

void SdlDrawTarget::PushClip(Rect r) {
    // Screen rectangles have their origin at the bottom-left; SDL's at the top-left.
    int x0 = static_cast<int>(std::floor(r.xMin() * scale_));
    // Low edges round down and high edges round up, so partly covered pixels stay inside: 10.2 to
    // 20.1 becomes 10 to 21.
    int x1 = static_cast<int>(std::ceil(r.xMax() * scale_));
    // The flip swaps the edges: the rectangle's yMax becomes the top, which is the smaller SDL y.
    int y0 = static_cast<int>(std::floor((static_cast<float>(height_) - r.yMax()) * scale_));
    int y1 = static_cast<int>(std::ceil((static_cast<float>(height_) - r.yMin()) * scale_));
    // Each entry is stored already cut to the one beneath it, so a nested clip can only shrink,
    // and PopClip need only reapply the entry below.
    if (!clips_.empty()) {
        const SDL_Rect& o = clips_.back();
        x0 = std::max(x0, o.x);
        y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.x + o.w);
        y1 = std::min(y1, o.y + o.h);
    }
    // Rectangles that do not overlap give a zero size, never a negative one. The entry is still
    // pushed, so that each PopClip has its match.
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    ApplyClip();
}

void SdlDrawTarget::PopClip() {
    if (clips_.empty()) {
        Log::Error("SdlDrawTarget: PopClip without a clip");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

void SdlDrawTarget::ApplyClip() {
    // An empty rectangle would switch SDL's clipping off; Triangles skips drawing instead.
    if (clips_.empty() || clips_.back().w <= 0 || clips_.back().h <= 0) SDL_RenderSetClipRect(renderer_, nullptr);
    else SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void SdlDrawTarget::Clear(Color c) {
    SDL_Color k = ToSdl(c);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    SDL_RenderClear(renderer_);
}

SDL_Texture* SdlDrawTarget::Layer(int slot, int pixelWidth, int pixelHeight) {
    pixelWidth = std::max(1, pixelWidth);
    pixelHeight = std::max(1, pixelHeight);
    auto& layer = layers_[slot];
    int w = 0, h = 0;
    if (layer) SDL_QueryTexture(layer.get(), nullptr, nullptr, &w, &h);
    // A change of size destroys the old texture, so a pointer from an earlier call for this slot
    // must not be kept across it.
    if (!layer || w != pixelWidth || h != pixelHeight) {
        layer.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, pixelWidth,
                                      pixelHeight));
        // A renderer without drawing layers draws the frame without its passes; said once.
        if (!layer && !layerFailureLogged_) {
            Log::Error(std::string("SdlDrawTarget: cannot make a drawing layer: ") + SDL_GetError());
            layerFailureLogged_ = true;
        }
    }
    return layer.get();
}

// A null layer means the renderer's own output. Open clips were measured in the former
// destination's pixels, so they are dropped, and going back to the output does not restore them.
void SdlDrawTarget::DrawInto(SDL_Texture* layer, float pixelScale) {
    SDL_SetRenderTarget(renderer_, layer);
    scale_ = pixelScale;
    clips_.clear();
    ApplyClip();
}

void SdlDrawTarget::DrawToOutput() { DrawInto(nullptr, 1.0f); }

}  // namespace engine
