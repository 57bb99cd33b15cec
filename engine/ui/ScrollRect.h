#pragma once
// A scrolling view: its content moves inside the viewport, vertically, horizontally or both, by
// dragging or with the wheel, and is kept from leaving the view (content smaller than the view
// rests at its top left).
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component {
    ENGINE_COMPONENT(ScrollRect, Component)
public:
    ENGINE_FIELD(Handle<RectTransform>, content);
    // The visible area; empty: the scroll view's own rectangle.
    ENGINE_FIELD(Handle<RectTransform>, viewport);
    ENGINE_FIELD(bool, horizontal, true);
    ENGINE_FIELD(bool, vertical, true);
    // Canvas units per wheel step.
    ENGINE_FIELD(float, scrollSensitivity, 20.0f);

    // The wheel's turn this frame (positive y scrolls toward the top).
    void Scroll(Vector2 wheel);
    // Moves the content by an offset in its parent's units, within the view's limits.
    void MoveContent(Vector2 offset);

    void LateUpdate() override;
    void OnDrag(PointerEventData& e) override;

private:
    RectTransform* view() const;
    void KeepInView();
};

}  // namespace engine
