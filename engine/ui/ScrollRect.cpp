/*
 * Moves a content rectangle inside a view by wheel or drag and pushes it back when it leaves the
 * view. Both inputs end in MoveContent(), which drops the axes that do not scroll, shifts the
 * anchored offset and calls KeepInView(). LateUpdate() repeats the correction every frame, so
 * content moved or resized by other means is caught too.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The content's corners in the view's own space.
Rect BoundsIn(const RectTransform& content, const RectTransform& view) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vector3& w : content.GetWorldCorners()) {
        Vector3 p = view.transform().InverseTransformPoint(w);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// How far content must move along one axis to stay in view; smaller content keeps its start
// (the left, or the top) at the view's.
float Correction(float cMin, float cMax, float vMin, float vMax, bool fromMax) {
    // In a view from 0 to 100, content from 20 to 180 is moved by -20 and content from -120 to 80
    // by +20. Content from 10 to 60 fits, so it moves by 40 when kept at the top, or by -10 at the
    // left.
    if (cMax - cMin <= vMax - vMin) return fromMax ? vMax - cMax : vMin - cMin;
    if (cMin > vMin) return vMin - cMin;
    if (cMax < vMax) return vMax - cMax;
    return 0.0f;
}

}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::KeepInView() {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) return;
    Rect cb = BoundsIn(*c, *v);
    Rect vb = v->rect();
    Vector3 shift{horizontal ? Correction(cb.xMin(), cb.xMax(), vb.xMin(), vb.xMax(), false) : 0.0f,
                  vertical ? Correction(cb.yMin(), cb.yMax(), vb.yMin(), vb.yMax(), true) : 0.0f, 0.0f};
    if (shift.x == 0.0f && shift.y == 0.0f) return;
    // The difference of two transformed points leaves out the view's position and keeps its
    // rotation and scale.
    Vector3 worldShift = v->transform().TransformPoint(shift) - v->transform().TransformPoint({});
    c->transform().SetPosition(c->transform().position() + worldShift);
    // Takes the move over into the anchored offset at once.
    c->Sync();
}

void ScrollRect::MoveContent(Vector2 offset) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) offset.x = 0.0f;
    if (!vertical) offset.y = 0.0f;
    c->SetAnchoredPosition(c->anchoredPosition() + offset);
    KeepInView();
}

void ScrollRect::Scroll(Vector2 wheel) {
    // A positive wheel y moves the content down, which brings its top into view.
    Vector2 d{wheel.x, -wheel.y};
    // A wheel turned on a view that scrolls one way moves it that way.
    if (vertical && !horizontal && std::fabs(d.x) > std::fabs(d.y)) d = {0.0f, d.x};
    if (horizontal && !vertical && std::fabs(d.y) > std::fabs(d.x)) d = {d.y, 0.0f};
    MoveContent(d * scrollSensitivity);
}

void ScrollRect::LateUpdate() { KeepInView(); }

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    Canvas* canvas = c ? c->canvas() : nullptr;
    Transform* parent = c ? c->transform().parent() : nullptr;
    if (!c || !canvas || !parent || e.button != PointerEventData::InputButton::Left) return;
    Canvas* root = canvas->rootCanvas();
    // Both points are converted before subtracting, which turns the pixel movement into the units
    // of the content's parent.
    Vector3 now = parent->InverseTransformPoint(root->ScreenToWorld(e.position));
    Vector3 before = parent->InverseTransformPoint(root->ScreenToWorld(e.position - e.delta));
    MoveContent({now.x - before.x, now.y - before.y});
}

}  // namespace engine
