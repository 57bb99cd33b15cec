#pragma once
// Sizes an element asks of the layout group it sits in. A negative value asks nothing, and the
// element's content (a text's measure, a nested group) answers instead.
#include "engine/core/GameObject.h"

namespace engine {

class RectTransform;

class LayoutElement : public Component {
    ENGINE_COMPONENT(LayoutElement, Component)
public:
    ENGINE_FIELD(bool, ignoreLayout, false);
    ENGINE_FIELD(float, minWidth, -1.0f);
    ENGINE_FIELD(float, minHeight, -1.0f);
    ENGINE_FIELD(float, preferredWidth, -1.0f);
    ENGINE_FIELD(float, preferredHeight, -1.0f);
    ENGINE_FIELD(float, flexibleWidth, -1.0f);
    ENGINE_FIELD(float, flexibleHeight, -1.0f);
};

// The sizes an element asks for along an axis (0 horizontal, 1 vertical).
class LayoutUtility {
public:
    static float GetMinSize(RectTransform& rt, int axis);
    static float GetPreferredSize(RectTransform& rt, int axis);
    static float GetFlexibleSize(RectTransform& rt, int axis);
    // Whether a layout group places this child.
    static bool TakesPart(const GameObject& child);
};

}  // namespace engine
