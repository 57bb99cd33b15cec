/*
 * Answers how large an element wants to be along one axis, and whether a layout group places it at
 * all. An enabled LayoutElement is asked first, and a negative value there hands the question on
 * to the element's graphics and then to its own layout group. Since that group asks its children
 * in the same way, nested groups are measured from the inside out.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

LayoutElement* ElementOf(const RectTransform& rt) {
    LayoutElement* e = rt.GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

LayoutGroup* GroupOf(const RectTransform& rt) {
    LayoutGroup* g = rt.GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

float ContentPreferred(RectTransform& rt, int axis) {
    // The first enabled graphic with a non-negative measure answers, so the layout group beside it
    // is asked only when no graphic does.
    for (Graphic* g : rt.gameObject().GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        Vector2 p = g->preferredSize();
        float v = axis == 0 ? p.x : p.y;
        if (v >= 0.0f) return v;
    }
    if (LayoutGroup* group = GroupOf(rt)) return group->PreferredSize(axis);
    return 0.0f;
}

}  // namespace

bool LayoutUtility::TakesPart(const GameObject& child) {
    if (!child.activeSelf() || !RectTransform::Of(child)) return false;
    LayoutElement* e = child.GetComponent<LayoutElement>();
    return !(e && e->enabled() && e->ignoreLayout);
}

float LayoutUtility::GetMinSize(RectTransform& rt, int axis) {
    if (LayoutElement* e = ElementOf(rt)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        if (v >= 0.0f) return v;
    }
    if (LayoutGroup* group = GroupOf(rt)) return group->MinSize(axis);
    return 0.0f;
}

float LayoutUtility::GetPreferredSize(RectTransform& rt, int axis) {
    float preferred = -1.0f;
    if (LayoutElement* e = ElementOf(rt)) preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
    if (preferred < 0.0f) preferred = ContentPreferred(rt, axis);
    // A preferred size never falls below the minimum: minimum 50 with preferred 30 gives 50.
    return std::max(preferred, GetMinSize(rt, axis));
}

float LayoutUtility::GetFlexibleSize(RectTransform& rt, int axis) {
    if (LayoutElement* e = ElementOf(rt)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0.0f) return v;
    }
    return 0.0f;
}

}  // namespace engine
