#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kRadialStepDegrees = 5.0f;
constexpr float kRadialStartDegrees[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left

Vector2 UvAt(Rect r, Vector2 p) {
    float u = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
    float v = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
    return {u, 1.0f - v};
}

Image::Polygon RectPolygon(Rect part, Rect whole) {
    Image::Polygon p;
    p.points = {{part.xMin(), part.yMin()}, {part.xMin(), part.yMax()}, {part.xMax(), part.yMax()}, {part.xMax(), part.yMin()}};
    for (Vector2 q : p.points) p.uv.push_back(UvAt(whole, q));
    return p;
}

// The point where a ray from the centre at this angle leaves the rectangle.
Vector2 RimPoint(Rect r, float degrees) {
    float c = std::cos(degrees * Mathf::Deg2Rad), s = std::sin(degrees * Mathf::Deg2Rad);
    float hw = r.width / 2, hh = r.height / 2;
    float t = std::min(std::fabs(c) > 1e-6f ? hw / std::fabs(c) : INFINITY, std::fabs(s) > 1e-6f ? hh / std::fabs(s) : INFINITY);
    return r.center() + Vector2{c * t, s * t};
}

Image::Polygon RadialPolygon(Rect r, float fill, int origin, bool clockwise) {
    float start = kRadialStartDegrees[((origin % 4) + 4) % 4];
    float dir = clockwise ? -1.0f : 1.0f;
    float sweep = 360.0f * fill;
    // Offsets along the sweep: regular steps, the corners (so they stay sharp) and the end.
    std::vector<float> offsets;
    for (float o = 0.0f; o < sweep; o += kRadialStepDegrees) offsets.push_back(o);
    offsets.push_back(sweep);
    Vector2 half{r.width / 2, r.height / 2};
    for (Vector2 corner : {Vector2{half.x, half.y}, Vector2{-half.x, half.y}, Vector2{-half.x, -half.y}, Vector2{half.x, -half.y}}) {
        float angle = std::atan2(corner.y, corner.x) * Mathf::Rad2Deg;
        float o = std::fmod(dir * (angle - start), 360.0f);
        if (o < 0) o += 360.0f;
        if (o < sweep) offsets.push_back(o);
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());

    Image::Polygon p;
    p.points.push_back(r.center());
    for (float o : offsets) p.points.push_back(RimPoint(r, start + dir * o));
    for (Vector2 q : p.points) p.uv.push_back(UvAt(r, q));
    return p;
}

}  // namespace

Rect Image::DrawnRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

std::vector<Image::Polygon> Image::Shape() const {
    Rect r = DrawnRect();
    if (imageType != ImageType::Filled) return {RectPolygon(r, r)};
    float fill = Mathf::Clamp01(fillAmount);
    if (fill <= 0.0f) return {};
    switch (fillMethod) {
        case ImageFillMethod::Horizontal: {
            float w = r.width * fill;
            Rect part{fillOrigin == 1 ? r.xMax() - w : r.xMin(), r.y, w, r.height};
            return {RectPolygon(part, r)};
        }
        case ImageFillMethod::Vertical: {
            float h = r.height * fill;
            Rect part{r.x, fillOrigin == 1 ? r.yMax() - h : r.yMin(), r.width, h};
            return {RectPolygon(part, r)};
        }
        case ImageFillMethod::Radial360: return {RadialPolygon(r, fill, fillOrigin, fillClockwise)};
    }
    return {};
}

void Image::Draw(const UIDrawContext& ctx) {
    Color c = TintColor(color, tint());
    c.a *= ctx.alpha;
    const Transform& t = transform();
    for (const Polygon& p : Shape()) {
        std::vector<Vector3> world;
        for (Vector2 q : p.points) world.push_back(t.TransformPoint({q.x, q.y, 0.0f}));
        ctx.Fan(nullptr, world.data(), p.uv.data(), static_cast<int>(world.size()), c);
    }
}

}  // namespace engine
