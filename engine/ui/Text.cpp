#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine {

TextStyle Text::StyleAt(int size) const { return {size, bold, lineSpacing}; }

float Text::RectWidth() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect().width : 0.0f;
}

float Text::preferredWidth() const { return TextLayout::Layout(text, StyleAt(fontSize), 0.0f).size.x; }

float Text::preferredHeight() const {
    return TextLayout::Layout(text, StyleAt(fontSize), wrap ? RectWidth() : 0.0f).size.y;
}

int Text::shownFontSize() const {
    RectTransform* rt = rectTransform();
    if (!bestFit || !rt) return fontSize;
    Rect r = rt->rect();
    for (int size = maxSize; size > minSize; --size) {
        Vector2 s = TextLayout::Layout(text, StyleAt(size), wrap ? r.width : 0.0f).size;
        if (s.x <= r.width && s.y <= r.height) return size;
    }
    return minSize;
}

TextBlock Text::LayoutInRect() const {
    return TextLayout::Layout(text, StyleAt(shownFontSize()), wrap ? RectWidth() : 0.0f);
}

void Text::Draw(const UIDrawContext&) {}

}  // namespace engine
