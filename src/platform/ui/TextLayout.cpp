/*
 * Places glyphs in two passes. The first decodes the string, splits it into lines and adds up
 * their widths in atlas pixels; the second scales those figures by the font size, aligns the block
 * and its lines in the box, and emits one quad per visible glyph. The element overload just
 * gathers its style and calls the main one.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/Utf8.h"

namespace sl {
namespace {

struct Line {
    std::vector<const Glyph*> glyphs;
    float width = 0;  // atlas pixels
};

}  // namespace

TextLayout layoutText(const Font& font, std::string_view utf8, const TextStyle& style, Box2 box) {
    TextLayout out;
    const Glyph* fallback = font.glyph(U'?');
    // Starting with one line keeps lines.back() valid and the line count minus one from wrapping,
    // so empty text still measures one line high.
    std::vector<Line> lines(1);
    for (char32_t c : decodeUtf8(utf8)) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            lines.emplace_back();
            continue;
        }
        const Glyph* g = font.glyph(c);
        if (!g) g = fallback;
        if (!g) continue;
        Line& line = lines.back();
        if (!line.glyphs.empty()) line.width += font.kerning(*line.glyphs.back(), *g);
        line.width += g->advance;
        line.glyphs.push_back(g);
    }

    const float k = style.fontSize / Font::kAtlasPixelHeight;
    const float ascent = font.ascent() * k;
    const float lineHeight = (font.ascent() - font.descent()) * k;
    const float lineAdvance = (font.ascent() - font.descent() + font.lineGap()) * k * style.lineSpacing;
    // The first line counts at full height and later ones add one advance: height 40 and advance
    // 50 give 140 for three lines.
    const float blockHeight = lineHeight + lineAdvance * static_cast<float>(lines.size() - 1);
    float top = box.max.y;
    if (style.vAlign == VAlign::Middle) top = box.center().y + blockHeight * 0.5f;
    if (style.vAlign == VAlign::Bottom) top = box.min.y + blockHeight;

    out.lines = static_cast<int>(lines.size());
    float widest = 0;
    float left = box.max.x;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const float width = line.width * k;
        widest = std::max(widest, width);
        float x = box.min.x;
        if (style.hAlign == HAlign::Center) x = box.center().x - width * 0.5f;
        if (style.hAlign == HAlign::Right) x = box.max.x - width;
        left = std::min(left, x);
        const float baseline = top - ascent - lineAdvance * static_cast<float>(i);
        // Repeats the kerning and advances of the first pass, so the pen ends at line.width.
        float pen = 0;
        for (std::size_t j = 0; j < line.glyphs.size(); ++j) {
            const Glyph& g = *line.glyphs[j];
            if (j > 0) pen += font.kerning(*line.glyphs[j - 1], g);
            // A glyph with no width makes no quad but still moves the pen.
            if (g.max.x > g.min.x) {
                const glm::vec2 origin(x + pen * k, baseline);
                out.glyphs.push_back({{origin + g.min * k, origin + g.max * k}, g.uvMin, g.uvMax});
            }
            pen += g.advance;
        }
    }
    out.bounds = {{left, top - blockHeight}, {left + widest, top}};
    return out;
}

TextLayout layoutText(const Font& font, const TextElement& element, Box2 box) {
    return layoutText(font, element.text(),
                      {element.fontSize(), element.hAlign(), element.vAlign(), element.lineSpacing()}, box);
}

}  // namespace sl
