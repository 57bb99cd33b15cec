#pragma once
// Lays interface text out in lines: measures with the game's font (DejaVu Sans), wraps at spaces (a word too
// long for a line is broken between characters) and at line breaks.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextStyle {
    int size = 14;
    bool bold = false;
    float lineSpacing = 1.0f;
};

struct TextLine {
    std::string text;
    float width = 0.0f;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float lineHeight = 0.0f;
    // The widest line and the height of all lines.
    Vector2 size;
};

class TextLayout {
public:
    // Width in pixels of one line at a pixel size.
    static float MeasureLine(std::string_view utf8, const TextStyle& style);
    static float LineHeight(const TextStyle& style);
    // Lines no wider than maxWidth when it is positive; otherwise only line breaks split.
    static TextBlock Layout(std::string_view utf8, const TextStyle& style, float maxWidth);
    // The characters (code points) of a UTF-8 text, each as its bytes.
    static std::vector<std::string_view> Characters(std::string_view utf8);
};

}  // namespace engine
