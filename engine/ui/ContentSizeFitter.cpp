/*
 * Resizes the element to its minimum or preferred size on each fitted axis; without a
 * RectTransform it does nothing.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    FitMode modes[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        float size = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                     : LayoutUtility::GetPreferredSize(*rt, axis);
        // Width is set before height is measured, which matters where the height depends on the
        // width.
        rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

}  // namespace engine
