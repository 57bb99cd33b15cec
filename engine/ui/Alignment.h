#pragma once
// Where content sits in a rectangle (texts, the children of a layout group).
#include "engine/core/Fields.h"

namespace engine {

ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight)

// The share of the free space left of (x) and below (y) content placed by an anchor.
inline Vector2 AnchorFraction(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
