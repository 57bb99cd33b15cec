#pragma once
// A line through points, in world space or in the object's space, its width and colour blended
// from start to end; plain, with the material's look, or with a picture stretched or repeated
// along it; optionally closed into a loop.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

ENGINE_ENUM(LineTextureMode, Stretch, Tile)

class LineRenderer : public Renderer {
    ENGINE_COMPONENT(LineRenderer, Renderer)
public:
    ENGINE_FIELD(std::vector<Vector3>, positions);
    ENGINE_FIELD(bool, useWorldSpace, true);
    ENGINE_FIELD(float, startWidth, 1.0f);
    ENGINE_FIELD(float, endWidth, 1.0f);
    // Scales both widths (beams animate it).
    ENGINE_FIELD(float, widthMultiplier, 1.0f);
    ENGINE_FIELD(Color, startColor, 1, 1, 1, 1);
    ENGINE_FIELD(Color, endColor, 1, 1, 1, 1);
    ENGINE_FIELD(Asset<Sprite>, texture);
    ENGINE_FIELD(LineTextureMode, textureMode, LineTextureMode::Stretch);
    ENGINE_FIELD(bool, loop, false);

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    // The drawn width at a fraction 0..1 of the line's length.
    float WidthAt(float fraction) const;

    std::optional<Rect> WorldBounds() const override;
    void Draw(RenderContext& context) override;

private:
    // A point of the drawn strip: where it is, how far along, the direction across, and how
    // much a join is widened.
    struct Station {
        Vector2 point;
        float along;
        Vector2 normal;
        float miter;
    };
    std::vector<Vector2> WorldPoints() const;
    std::vector<Station> Stations(const std::vector<Vector2>& points) const;
    // Adds a station wherever a repeated picture starts over.
    static std::vector<Station> SplitAtTiles(const std::vector<Station>& stations, float tile);
};

}  // namespace engine
