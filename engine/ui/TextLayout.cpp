/*
 * Measures UTF-8 text and breaks it into lines, with the font when Font::Get gives one and with
 * fixed ratios of the pixel size when it does not. Layout cuts the text at line breaks and hands
 * each paragraph to WrapParagraph, which appends finished lines to the block. Widths come from
 * MeasureLine throughout, so the wrapping and the reported size agree.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

namespace engine {

namespace {

// Without its font file text is still laid out, as the DejaVu face roughly sets it.
constexpr float kAdvancePerPixelSize = 0.6f;
constexpr float kBoldWidening = 1.1f;
constexpr float kLineHeightPerPixelSize = 1.17f;

std::shared_ptr<Font> FontFor(const TextStyle& style) {
    return Font::Get(style.size, style.bold ? FontStyle::Bold : FontStyle::Regular);
}

// UTF-8 marks the second and later bytes of a character with the top bits 10: 0xA9 continues one,
// while 0xC3 begins one.
bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// The pieces are views into the caller's bytes and must not outlive them. Each takes at least one
// byte, so malformed text still moves the loop on.
std::vector<std::string_view> TextLayout::Characters(std::string_view utf8) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t j = i + 1;
        while (j < utf8.size() && IsContinuationByte(static_cast<unsigned char>(utf8[j]))) ++j;
        out.push_back(utf8.substr(i, j - i));
        i = j;
    }
    return out;
}

float TextLayout::MeasureLine(std::string_view utf8, const TextStyle& style) {
    if (auto font = FontFor(style)) return utf8.empty() ? 0.0f : font->Measure(utf8).x;
    float perChar = kAdvancePerPixelSize * static_cast<float>(style.size) * (style.bold ? kBoldWidening : 1.0f);
    return perChar * static_cast<float>(Characters(utf8).size());
}

float TextLayout::LineHeight(const TextStyle& style) {
    if (auto font = FontFor(style)) return static_cast<float>(font->lineHeight()) * style.lineSpacing;
    // The estimate is rounded up before the spacing applies: size 14 gives 16.38, so 17, and a
    // spacing of 1.5 makes it 25.5.
    return std::ceil(kLineHeightPerPixelSize * static_cast<float>(style.size)) * style.lineSpacing;
}

namespace {

// Splits one paragraph (no line breaks) into lines no wider than maxWidth.
void WrapParagraph(std::string_view paragraph, const TextStyle& style, float maxWidth, std::vector<TextLine>& out) {
    if (maxWidth <= 0.0f || TextLayout::MeasureLine(paragraph, style) <= maxWidth) {
        out.push_back({std::string(paragraph), TextLayout::MeasureLine(paragraph, style)});
        return;
    }
    std::string line;
    auto flush = [&] {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.push_back({line, TextLayout::MeasureLine(line, style)});
        line.clear();
    };
    std::size_t i = 0;
    while (i < paragraph.size()) {
        std::size_t end = paragraph.find(' ', i);
        std::string_view word = paragraph.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (TextLayout::MeasureLine(candidate, style) <= maxWidth) {
            line = std::move(candidate);
        } else {
            // At 6 pixels a character and a width of 20, "abcdefg" gives "abc", "def" and an open
            // line "g", which the next word may still join.
            if (!line.empty()) flush();
            // A word wider than the line goes in pieces.
            for (std::string_view ch : TextLayout::Characters(word)) {
                std::string grown = line + std::string(ch);
                // The check for an empty line lets a single character wider than maxWidth through;
                // without it an empty line would be flushed first.
                if (!line.empty() && TextLayout::MeasureLine(grown, style) > maxWidth) {
                    flush();
                    grown = std::string(ch);
                }
                line = std::move(grown);
            }
        }
        if (end == std::string_view::npos) break;
        i = end + 1;
    }
    if (!line.empty()) flush();
}

}  // namespace

TextBlock TextLayout::Layout(std::string_view utf8, const TextStyle& style, float maxWidth) {
    TextBlock block;
    block.lineHeight = LineHeight(style);
    if (utf8.empty()) return block;
    std::size_t i = 0;
    while (true) {
        std::size_t end = utf8.find('\n', i);
        std::string_view paragraph = utf8.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        // An empty paragraph still yields one empty line, so blank lines in the text keep their
        // height.
        WrapParagraph(paragraph, style, maxWidth, block.lines);
        if (end == std::string_view::npos) break;
        i = end + 1;
    }
    for (const TextLine& l : block.lines) block.size.x = std::max(block.size.x, l.width);
    block.size.y = block.lineHeight * static_cast<float>(block.lines.size());
    return block;
}

}  // namespace engine
