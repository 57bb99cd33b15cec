/*
 * Turns a world-space polygon into screen triangles and hands them to the frame's target.
 */
#include "engine/ui/UIDraw.h"

#include <vector>

#include "engine/ui/Canvas.h"

namespace engine {

Vector2 UIDrawContext::ToScreen(Vector3 world) const { return root.WorldToScreen(world); }

// Gives count - 2 triangles sharing points[0]: four points become the vertices 0, 1, 2 and 0, 2,
// 3. Fewer than three points or a fully transparent colour draw nothing.
void UIDrawContext::Fan(const Texture* texture, const Vector3* points, const Vector2* uv, int count, Color color) const {
    if (count < 3 || color.a <= 0.0f) return;
    std::vector<DrawVertex> v;
    v.reserve(static_cast<std::size_t>(count - 2) * 3);
    DrawVertex first{ToScreen(points[0]), color, uv[0]};
    for (int i = 1; i + 1 < count; ++i) {
        v.push_back(first);
        v.push_back({ToScreen(points[i]), color, uv[i]});
        v.push_back({ToScreen(points[i + 1]), color, uv[i + 1]});
    }
    target.Triangles(texture, v.data(), static_cast<int>(v.size()), BlendMode::Alpha);
}

}  // namespace engine
