/*
 * Builds an image as polygons in the element's own space and draws each as a fan. DrawnRect
 * chooses the rectangle, and Shape turns it into one quad, up to nine panel pieces or a filled
 * part. Draw then moves the points to world space and applies colour, tint and group alpha.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kRadialStepDegrees = 5.0f;
constexpr float kRadialStartDegrees[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left

// Points run upwards but v runs down from the top row, hence the flip: in a rectangle from y 0 to
// 10, y 10 gives v 0. A side without length counts as fraction 0, which avoids a division by zero.
Vector2 UvAt(Rect r, Vector2 p) {
    float u = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
    float v = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
    return {u, 1.0f - v};
}

// Texture coordinates come from the whole rectangle, so a half-filled bar shows half of the sprite
// and not all of it squeezed.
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
    // The ray stops at whichever side it meets first. Along an axis it never meets the parallel
    // sides, so that distance is infinite: in a 100 by 50 rectangle, angle 0 gives t = 50.
    float t = std::min(std::fabs(c) > 1e-6f ? hw / std::fabs(c) : INFINITY, std::fabs(s) > 1e-6f ? hh / std::fabs(s) : INFINITY);
    return r.center() + Vector2{c * t, s * t};
}

Image::Polygon RadialPolygon(Rect r, float fill, int origin, bool clockwise) {
    // Wraps any origin into 0 to 3, negatives too: -1 becomes 3.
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
        // Distance from the start to the corner in the sweep's direction, brought into 0 to 360.
        // In a square filled clockwise from the bottom, the bottom left corner (-135) gives -1 *
        // (-135 + 90) = 45, so a quarter fill, with its sweep of 90, includes it.
        float o = std::fmod(dir * (angle - start), 360.0f);
        if (o < 0) o += 360.0f;
        if (o < sweep) offsets.push_back(o);
    }
    std::sort(offsets.begin(), offsets.end());
    // A corner can fall exactly on a regular step, which would add a triangle without area.
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());

    Image::Polygon p;
    // The centre comes first because the fan starts there. At full fill the last offset, 360,
    // returns to the first rim point and closes the shape.
    p.points.push_back(r.center());
    for (float o : offsets) p.points.push_back(RimPoint(r, start + dir * o));
    for (Vector2 q : p.points) p.uv.push_back(UvAt(r, q));
    return p;
}

}  // namespace

Rect Image::DrawnRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    Sprite* s = sprite.get();
    if (!preserveAspect || !s || imageType == ImageType::Sliced || s->width() <= 0 || s->height() <= 0) return r;
    // The largest rectangle of the sprite's proportions inside, centred.
    float aspect = static_cast<float>(s->width()) / static_cast<float>(s->height());
    // A 200 by 100 sprite in a 100 by 100 rectangle has aspect 2: w = min(100, 200) = 100 and h =
    // 50, leaving 25 above and below.
    float w = std::min(r.width, r.height * aspect), h = w / aspect;
    return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

std::vector<Image::Polygon> Image::SlicedShape(Rect r) const {
    // Needs a sprite with positive width and height, which Shape checks before calling.
    Sprite* s = sprite.get();
    float sw = static_cast<float>(s->width()), sh = static_cast<float>(s->height());
    // Bands wider than the rectangle shrink together.
    float fx = border.left + border.right > r.width ? r.width / (border.left + border.right) : 1.0f;
    float fy = border.bottom + border.top > r.height ? r.height / (border.bottom + border.top) : 1.0f;
    // With borders of 30 and 30 in a width of 40, fx is 40 / 60, so both bands become 20 wide and
    // the middle column vanishes.
    float xs[4] = {r.xMin(), r.xMin() + border.left * fx, r.xMax() - border.right * fx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + border.bottom * fy, r.yMax() - border.top * fy, r.yMax()};
    // These use the unscaled borders, so a shrunken band still shows the whole border of the
    // sprite.
    float us[4] = {0.0f, border.left / sw, 1.0f - border.right / sw, 1.0f};
    float vs[4] = {1.0f, 1.0f - border.bottom / sh, border.top / sh, 0.0f};
    std::vector<Polygon> out;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Columns or rows without size, as from a zero border, give no polygon.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Polygon p;
            p.points = {{xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}};
            p.uv = {{us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}};
            out.push_back(std::move(p));
        }
    return out;
}

Vector2 Image::preferredSize() {
    Sprite* s = sprite.get();
    if (!s) return {-1.0f, -1.0f};
    return {static_cast<float>(s->width()), static_cast<float>(s->height())};
}

std::vector<Image::Polygon> Image::Shape() const {
    Rect r = DrawnRect();
    // A sliced image without a usable sprite falls through to the plain rectangle below.
    if (imageType == ImageType::Sliced && sprite && sprite->width() > 0 && sprite->height() > 0) return SlicedShape(r);
    if (imageType != ImageType::Filled) return {RectPolygon(r, r)};
    float fill = Mathf::Clamp01(fillAmount);
    if (fill <= 0.0f) return {};
    switch (fillMethod) {
        case ImageFillMethod::Horizontal: {
            float w = r.width * fill;
            // With a width of 200, a fill of 0.25 and origin 1, the part is the rightmost 50. Any
            // origin other than 1 fills from the left.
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
    const Texture* texture = nullptr;
    if (Sprite* s = sprite.get()) {
        texture = s->texture();
        if (!texture) return;  // a picture that cannot be decoded draws nothing rather than a block
    }
    Color c = TintColor(color, tint());
    c.a *= ctx.alpha;
    const Transform& t = transform();
    for (const Polygon& p : Shape()) {
        std::vector<Vector3> world;
        // The shape is flat at z = 0 in the element's space; the transform gives it position,
        // rotation and scale.
        for (Vector2 q : p.points) world.push_back(t.TransformPoint({q.x, q.y, 0.0f}));
        ctx.Fan(texture, world.data(), p.uv.data(), static_cast<int>(world.size()), c);
    }
}

}  // namespace engine
