#pragma once
// The drawing surface of one frame, shared by world renderers and the interface kit. Positions
// are screen pixels with the origin at the bottom-left corner (as Input and Camera use).
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

// An image ready to draw (a window texture or a software surface), with its size in pixels.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

enum class BlendMode { Alpha, Additive };

struct DrawVertex {
    Vector2 position;  // screen pixels, origin bottom-left
    Color color;
    Vector2 uv;        // 0..1 across the texture, v = 0 at the image's top row
};

class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Triangles (count a multiple of 3); no texture draws plain colour.
    virtual void Triangles(const Texture* texture, const DrawVertex* vertices, int count, BlendMode blend) = 0;
    // Axis-aligned quad helper: rect in screen pixels, the whole texture.
    void Quad(const Texture* texture, Rect rect, Color color, BlendMode blend = BlendMode::Alpha);
    // Clipping to a screen rectangle; clips nest by intersection.
    virtual void PushClip(Rect screenRect) = 0;
    virtual void PopClip() = 0;
};

inline void DrawTarget::Quad(const Texture* texture, Rect r, Color c, BlendMode blend) {
    DrawVertex v[6] = {
        {{r.xMin(), r.yMin()}, c, {0, 1}}, {{r.xMax(), r.yMin()}, c, {1, 1}}, {{r.xMax(), r.yMax()}, c, {1, 0}},
        {{r.xMin(), r.yMin()}, c, {0, 1}}, {{r.xMax(), r.yMax()}, c, {1, 0}}, {{r.xMin(), r.yMax()}, c, {0, 0}},
    };
    Triangles(texture, v, 6, blend);
}

}  // namespace engine
