#pragma once
// A picture from the assets ("sprites/ships/player/Ship2" → assets/sprites/ships/player/Ship2.svg
// or .png), 32 pixels per world unit, pivot at the centre. Its size is read from the file's
// header; the pixels are made only when it is first drawn.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/ImageTexture.h"

namespace engine {

class Sprite {
public:
    static constexpr float kPixelsPerUnit = 32.0f;

    // Shared by name; nullptr (logged) when no such file exists or its size cannot be read.
    static std::shared_ptr<Sprite> LoadAsset(const std::string& name);
    // A sprite from a file outside the asset roots (tests and tools).
    static std::shared_ptr<Sprite> FromFile(const std::filesystem::path& file, std::string name);

    const std::string& name() const { return name_; }
    // Size of the picture in its own pixels, and in world units.
    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 size() const { return {width_ / kPixelsPerUnit, height_ / kPixelsPerUnit}; }
    float pixelsPerUnit() const { return kPixelsPerUnit; }

    // The picture for drawing, made on first use; nullptr when the file cannot be decoded.
    const Texture* texture() const;
    // The shape in white with the picture's alpha: outlines and tinted stamps.
    const Texture* silhouette() const;
    // The picture at exactly this many pixels (cursors); nullptr on failure.
    SurfacePtr Rasterize(int pixelWidth, int pixelHeight) const;

private:
    Sprite(std::string name, std::filesystem::path file, bool vector, int width, int height);

    std::string name_;
    std::filesystem::path file_;
    bool vector_;
    int width_;
    int height_;
    mutable bool decoded_ = false;
    mutable std::shared_ptr<ImageTexture> texture_;
    mutable std::shared_ptr<ImageTexture> silhouette_;
};

}  // namespace engine
