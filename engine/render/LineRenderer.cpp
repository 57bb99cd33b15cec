/*
 * Turns a list of points into a band of triangles, worked out afresh for each draw. WorldPoints
 * puts the points in world space and closes a loop, Stations adds the direction across and the
 * widening at each join, and SplitAtTiles cuts the band where a repeated picture starts over. Draw
 * runs them in that order, then emits two triangles between neighbouring stations. WorldBounds
 * starts from the same points and has to leave room for the widened joins.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A sharp corner's join grows at most this many half-widths before it is cut.
constexpr float kMiterLimit = 3.0f;


Vector2 Perpendicular(Vector2 d) { return {-d.y, d.x}; }

}  // namespace

void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer: position " + std::to_string(index) + " outside the " +
                   std::to_string(positionCount()) + " points");
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<std::size_t>(index)];
}

float LineRenderer::WidthAt(float fraction) const {
    return Mathf::Lerp(startWidth, endWidth, fraction) * widthMultiplier;
}

std::vector<Vector2> LineRenderer::WorldPoints() const {
    std::vector<Vector2> out;
    out.reserve(positions.size() + 1);
    for (const Vector3& p : positions) out.emplace_back(useWorldSpace ? p : transform().TransformPoint(p));
    // A loop ends on a copy of its first point; with fewer than three points it stays open.
    if (loop && out.size() > 2) out.push_back(out.front());
    return out;
}

std::optional<Rect> LineRenderer::WorldBounds() const {
    auto points = WorldPoints();
    if (points.size() < 2) return std::nullopt;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Vector2& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Half the larger width times the join limit is the furthest a corner can reach: widths 1 and
    // 2 with multiplier 1 give 1 * 3 = 3.
    float grow = std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier) * kMiterLimit / 2;
    return Rect{x0 - grow, y0 - grow, x1 - x0 + 2 * grow, y1 - y0 + 2 * grow};
}

std::vector<LineRenderer::Station> LineRenderer::Stations(const std::vector<Vector2>& points) const {
    std::vector<Station> stations;
    stations.reserve(points.size());
    float along = 0.0f;
    // The closing copy is already in the list, so a closed loop has at least 4 points here and the
    // neighbour before the first point is at size - 2, not at the end.
    bool closed = loop && points.size() > 3;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) along += Vector2::Distance(points[i - 1], points[i]);
        Vector2 in = i > 0 ? (points[i] - points[i - 1]).normalized()
                           : (closed ? (points[i] - points[points.size() - 2]).normalized() : Vector2{});
        Vector2 out = i + 1 < points.size() ? (points[i + 1] - points[i]).normalized()
                                            : (closed ? (points[1] - points[0]).normalized() : Vector2{});
        Vector2 segment = out.sqrMagnitude() > 0 ? out : in;
        Vector2 dir = (in + out).normalized();
        // Where the line doubles straight back the two directions cancel out, so the segment's own
        // direction stands in.
        if (dir.sqrMagnitude() == 0.0f) dir = segment;
        // The join of two segments is widened so that both keep their width, up to the limit.
        Vector2 normal = Perpendicular(dir);
        // At a right-angle turn the dot product is about 0.707 and the join is widened 1.41 times.
        // The floor of 1/3 caps the widening at 3 and keeps the divisor above zero.
        float cosHalf = std::max(Vector2::Dot(normal, Perpendicular(segment)), 1.0f / kMiterLimit);
        stations.push_back({points[i], along, normal, 1.0f / cosHalf});
    }
    return stations;
}

std::vector<LineRenderer::Station> LineRenderer::SplitAtTiles(const std::vector<Station>& stations, float tile) {
    std::vector<Station> out;
    for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
        const Station &a = stations[i], &b = stations[i + 1];
        out.push_back(a);
        // The first tile boundary past a: with tile 1, a segment from 0 to 2.5 gains stations at 1
        // and 2. A boundary that falls on b is left out, as b is a station already.
        float next = (std::floor(a.along / tile) + 1.0f) * tile;
        for (; next < b.along - 1e-5f; next += tile) {
            float f = (next - a.along) / (b.along - a.along);
            Vector2 across = Perpendicular((b.point - a.point).normalized());
            out.push_back({a.point + (b.point - a.point) * f, next, across, 1.0f});
        }
    }
    out.push_back(stations.back());
    return out;
}

void LineRenderer::Draw(RenderContext& ctx) {
    auto points = WorldPoints();
    if (points.size() < 2) return;
    auto stations = Stations(points);
    float length = stations.back().along;
    // Coinciding points have no length, and edge divides by it.
    if (length <= 0.0f) return;
    const Texture* picture = texture ? texture->texture() : nullptr;
    bool tiled = picture && textureMode == LineTextureMode::Tile;
    // A repeated picture keeps its own proportions: one copy is as long as the line is wide.
    float tile = tiled ? std::max(WidthAt(0.0f) * texture->size().x / texture->size().y, 1e-3f) : 1.0f;
    if (tiled) stations = SplitAtTiles(stations, tile);
    Color tint = MaterialColor();

    auto edge = [&](const Station& s, float u) {
        float t = s.along / length;
        float half = WidthAt(t) * 0.5f * s.miter;
        Color c = Multiply(Color::Lerp(startColor, endColor, t), tint);
        return std::pair<DrawVertex, DrawVertex>{{ctx.view.ToScreen(s.point + s.normal * half), c, {u, 0.0f}},
                                                 {ctx.view.ToScreen(s.point - s.normal * half), c, {u, 1.0f}}};
    };
    for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
        const Station &a = stations[i], &b = stations[i + 1];
        float ua = a.along / length, ub = b.along / length;
        if (tiled) {
            // Tiled pieces measure from the start of their own copy: with tile 1, the piece from 2
            // to 2.5 runs from u 0 to 0.5. The small bias matters when rounding leaves a.along
            // just under a boundary; without it the piece would count as the end of the previous
            // copy and its picture would collapse to a sliver.
            float base = std::floor(a.along / tile + 1e-4f) * tile;
            ua = (a.along - base) / tile;
            ub = std::min((b.along - base) / tile, 1.0f);
        }
        auto [a0, a1] = edge(a, ua);
        auto [b0, b1] = edge(b, ub);
        ctx.vertices.insert(ctx.vertices.end(), {a0, a1, b1, a0, b1, b0});
    }
    ctx.Flush(picture, MaterialBlend());
}

}  // namespace engine
