#pragma once
// What an interface element needs to draw itself: the frame's target, the conversion from its
// canvas's world space to screen pixels, and the transparency of the groups above it.
#include "engine/render/Draw.h"

namespace engine {

class Canvas;

struct UIDrawContext {
    DrawTarget& target;
    const Canvas& root;
    float alpha = 1.0f;

    Vector2 ToScreen(Vector3 world) const;
    // A convex polygon in world space drawn as a fan from its first point, with texture
    // coordinates per point (plain colour without a texture).
    void Fan(const Texture* texture, const Vector3* points, const Vector2* uv, int count, Color color) const;
};

// A colour multiplied channel by channel by a tint.
inline Color TintColor(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

}  // namespace engine
