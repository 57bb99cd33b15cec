/*
 * Looks up the RectTransform on the same object, and through it the canvas, or null.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

}  // namespace engine
