#pragma once
// The placement of an interface element inside its parent's rectangle: anchors, pivot, size and
// the pivot's offset from the anchors. It sits beside the object's Transform, and the Transform
// follows the rectangle, so world positions of interface objects stay true. A move of the
// Transform made elsewhere (dragging an icon to a world point) is taken over as the new offset.
#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform, Component)
public:
    enum class Axis { Horizontal, Vertical };

    // The element's rectangle of an object; nullptr when it has none.
    static RectTransform* Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    // The size beyond the stretch between the anchors (the plain size when the anchors meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // The pivot's offset from the reference point between the anchors, in the parent's units.
    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 v);
    // Gives the rectangle this size along one axis, whatever its anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the element's own space, its origin at the pivot.
    Rect rect() const;
    Vector2 size() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The bounding box of the corners in screen pixels (origin bottom-left).
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The canvas that draws this element (the nearest one above); nullptr when there is none.
    Canvas* canvas() const;
    RectTransform* parentRect() const;

    // Puts the Transform where the rectangle says, or takes over a move of the Transform.
    void Sync();
    // The same for this element and every element below it.
    void SyncTree();

    // Shown again after a while hidden: back where the rectangle says at once.
    void OnEnable() override;

    // While one lives, sizes are worked out once and kept until a rectangle changes: for the
    // interface's own passes, in which nothing but rectangles changes what a size depends on.
    class SteadySizes {
    public:
        SteadySizes();
        ~SteadySizes();
        SteadySizes(const SteadySizes&) = delete;
        SteadySizes& operator=(const SteadySizes&) = delete;
    };
    // Forgets every kept size.
    static void RectanglesChanged() { ++sizeEpoch_; }

private:
    friend class Canvas;
    friend struct RectTransformPlacement;
    Vector2 AnchorReference() const;
    bool DrivenByCanvas() const;
    void WriteLocal(Vector2 local);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_{};
    // What this component last wrote to the Transform, to tell its own writes from other moves.
    bool placed_ = false;
    Vector2 writtenLocal_{};
    Vector2 writtenReference_{};
    bool referenceKnown_ = false;
    mutable Vector2 keptSize_{};
    mutable std::uint64_t keptSizeEpoch_ = 0;

    static inline std::uint64_t sizeEpoch_ = 1;
    static inline int steadyPasses_ = 0;

    static const bool fieldsDeclared_;
};

}  // namespace engine
