// Glyph layout: where each glyph of a string goes for a size and an alignment in a box, and which
// part of the font atlas it shows.
#pragma once

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "platform/ui/Box2.h"
#include "platform/ui/TextElement.h"

namespace sl {

class Font;

struct GlyphQuad {
    Box2 box;  // in the units of the box the text was laid out in, y up
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    // The laid-out lines: widest line by the height of all lines (ascender of the first down to
    // the descender of the last).
    Box2 bounds;
    int lines = 0;
};

struct TextStyle {
    float fontSize = 40.0f;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    float lineSpacing = 1.0f;
};

// Lines break at "\n" ("\r" is skipped); a character the font lacks shows as "?". The text is
// aligned inside `box`; an empty box aligns it around that point. Kerning applies.
TextLayout layoutText(const Font& font, std::string_view utf8, const TextStyle& style, Box2 box);
TextLayout layoutText(const Font& font, const TextElement& element, Box2 box);

}  // namespace sl
