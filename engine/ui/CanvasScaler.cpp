#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

float CanvasScaler::ComputeScale(Vector2 screenSize) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) {
        if (scaleFactor > 0.0f) return scaleFactor;
        Log::Error("CanvasScaler: scale factor " + std::to_string(scaleFactor) + " is not positive");
        return 1.0f;
    }
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        Log::Error("CanvasScaler: reference resolution and screen must have a positive size");
        return 1.0f;
    }
    // Blending the logarithms keeps a half match fair to both axes: 2x wider and 2x lower gives 1.
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    float match = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
