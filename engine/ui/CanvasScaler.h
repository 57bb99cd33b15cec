#pragma once
// The scale of a screen canvas: a constant factor, or the screen measured against a reference
// resolution, matching its width (0), its height (1) or a blend of both.
#include "engine/core/GameObject.h"

namespace engine {

ENGINE_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler, Component)
public:
    ENGINE_FIELD(CanvasScaleMode, uiScaleMode, CanvasScaleMode::ConstantPixelSize);
    ENGINE_FIELD(float, scaleFactor, 1.0f);
    ENGINE_FIELD(Vector2, referenceResolution, 800.0f, 600.0f);
    ENGINE_FIELD(float, matchWidthOrHeight, 0.0f);

    // The scale for a screen of this size in pixels.
    float ComputeScale(Vector2 screenSize) const;
};

}  // namespace engine
