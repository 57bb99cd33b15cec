/*
 * Finds sprites by name, reads their size from the head of the file, and leaves decoding the
 * pixels until a texture is first asked for. LoadAsset shares sprites through a cache that lasts
 * as long as the program. The texture and the silhouette made from it are kept on the sprite,
 * while Rasterize decodes afresh at the requested size and leaves both alone.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <regex>

#include "engine/content/AssetPaths.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Vector art is rasterised at twice its size so that it stays sharp when the camera zooms in.
constexpr int kVectorRasterScale = 2;
// The svg tag has to start within this many bytes for its size to be found.
constexpr std::size_t kSvgHeaderBytes = 4096;

struct PixelSize {
    int width;
    int height;
};

// Reads the pattern's first group as a number. The size patterns capture only digits and dots, so
// a unit is left out: "120.5px" gives 120.5.
std::optional<float> Attribute(const std::string& tag, const std::regex& re) {
    std::smatch m;
    if (!std::regex_search(tag, m, re)) return std::nullopt;
    return std::strtof(m[1].str().c_str(), nullptr);
}

std::optional<PixelSize> SvgSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(kSvgHeaderBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer puts the stream in a failed state, so the byte count decides
    // how much text there is.
    head.resize(static_cast<std::size_t>(in.gcount()));
    auto start = head.find("<svg");
    if (start == std::string::npos) return std::nullopt;
    auto end = head.find('>', start);
    // When the closing bracket lies beyond the bytes read, the rest of the text serves as the tag.
    std::string tag = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The leading space in the pattern keeps "stroke-width" from being taken for the width.
    static const std::regex width("\\swidth\\s*=\\s*[\"']\\s*([0-9.]+)");
    static const std::regex height("\\sheight\\s*=\\s*[\"']\\s*([0-9.]+)");
    auto w = Attribute(tag, width), h = Attribute(tag, height);
    // If either attribute is missing, both sizes come from the viewBox, whose last two numbers are
    // width and height: "0 0 64 32" gives 64 by 32.
    if (!w || !h) {
        std::smatch m;
        static const std::regex box("viewBox\\s*=\\s*[\"']\\s*[-0-9.]+[\\s,]+[-0-9.]+[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)");
        if (!std::regex_search(tag, m, box)) return std::nullopt;
        w = std::strtof(m[1].str().c_str(), nullptr);
        h = std::strtof(m[2].str().c_str(), nullptr);
    }
    int wi = static_cast<int>(std::lround(*w)), hi = static_cast<int>(std::lround(*h));
    // Tested after rounding, so a width of 0.4 is refused as 0.
    if (wi <= 0 || hi <= 0) return std::nullopt;
    return PixelSize{wi, hi};
}

std::optional<PixelSize> PngSize(const std::filesystem::path& file) {
    // The IHDR chunk follows the 8-byte signature: length, "IHDR", then width and height.
    unsigned char b[24];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR")
        return std::nullopt;
    // PNG stores numbers with the highest byte first: 0, 0, 1, 0 reads as 256. A value with its
    // top bit set comes out negative and is refused below.
    auto be = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    if (be(16) <= 0 || be(20) <= 0) return std::nullopt;
    return PixelSize{be(16), be(20)};
}

SurfacePtr Decode(const std::filesystem::path& file, bool vector, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    // The size applies to vector art only; other pictures come out at their own size. The 0 leaves
    // the stream open, so the close below is the only one.
    SDL_Surface* s = vector ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    return SurfacePtr(s);
}

// Whitens a copy, so the source keeps its colours. RGBA32 fixes the byte order: the first three
// bytes of a pixel are colour, and the fourth, alpha, is left as it was.
SurfacePtr WhiteShape(SDL_Surface* source) {
    SurfacePtr copy(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0));
    if (!copy) return nullptr;
    SDL_LockSurface(copy.get());
    for (int y = 0; y < copy->h; ++y) {
        // Rows are stepped by pitch, which can be larger than four bytes times the width.
        auto* row = static_cast<Uint8*>(copy->pixels) + y * copy->pitch;
        for (int x = 0; x < copy->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
    }
    SDL_UnlockSurface(copy.get());
    return copy;
}

std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

}  // namespace

Sprite::Sprite(std::string name, std::filesystem::path file, bool vector, int width, int height)
    : name_(std::move(name)), file_(std::move(file)), vector_(vector), width_(width), height_(height) {}

std::shared_ptr<Sprite> Sprite::FromFile(const std::filesystem::path& file, std::string name) {
    bool vector = file.extension() == ".svg";
    auto size = vector ? SvgSize(file) : PngSize(file);
    if (!size) {
        Log::Error("Sprite: cannot read the size of \"" + file.string() + "\"");
        return nullptr;
    }
    return std::shared_ptr<Sprite>(new Sprite(std::move(name), file, vector, size->width, size->height));
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // Vector art wins when both an .svg and a .png carry the name.
    auto file = AssetPaths::Find(name + ".svg");
    if (!file) file = AssetPaths::Find(name + ".png");
    if (!file) {
        Log::Error("Sprite: no sprite named \"" + name + "\"");
        return nullptr;
    }
    auto sprite = FromFile(*file, name);
    // Only a loaded sprite is cached, so a name that failed is looked up again on the next call.
    if (sprite) cache.emplace(name, sprite);
    return sprite;
}

SurfacePtr Sprite::Rasterize(int pixelWidth, int pixelHeight) const {
    SurfacePtr s = Decode(file_, vector_, pixelWidth, pixelHeight);
    if (s && !vector_ && (s->w != pixelWidth || s->h != pixelHeight)) {
        SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_RGBA32));
        if (!scaled) return nullptr;
        // With blending off, the pixels and their alpha are copied as they are; blending would mix
        // them with the blank surface.
        SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
        SDL_BlitScaled(s.get(), nullptr, scaled.get(), nullptr);
        s = std::move(scaled);
    }
    return s;
}

const Texture* Sprite::texture() const {
    if (!decoded_) {
        // Set before decoding, so a picture that cannot be decoded is tried and logged once, and
        // later calls return null.
        decoded_ = true;
        // A 64 by 32 vector sprite gets a 128 by 64 texture, while its own width and height stay
        // 64 and 32.
        int scale = vector_ ? kVectorRasterScale : 1;
        texture_ = ImageTexture::FromSurface(Decode(file_, vector_, width_ * scale, height_ * scale));
        if (!texture_) Log::Error("Sprite: cannot decode \"" + file_.string() + "\": " + IMG_GetError());
    }
    return texture_.get();
}

const Texture* Sprite::silhouette() const {
    // Calling texture() first fills texture_, which the next call reads. When decoding failed, the
    // silhouette stays null too.
    if (!silhouette_ && texture()) silhouette_ = ImageTexture::FromSurface(WhiteShape(texture_->surface()));
    return silhouette_.get();
}

}  // namespace engine
