// What every piece of text has: the string (UTF-8, "\n" breaks lines, "\r" is ignored), its colour,
// size and alignment. The basic UI text and the text label build on it.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "platform/core/Component.h"

namespace sl {

enum class HAlign : unsigned char { Left, Center, Right };
enum class VAlign : unsigned char { Top, Middle, Bottom };

class TextElement : public Component {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // Straight (not premultiplied) RGBA.
    glm::vec4 color() const { return color_; }
    void setColor(const glm::vec4& color) { color_ = color; }
    // The height of a line from the lowest descender to the highest ascender, in the element's
    // own units (reference units on a canvas, world units in the world).
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size < 0 ? 0 : size; }
    // Where the text sits in its rectangle (a point when it has none). Centred by default.
    HAlign hAlign() const { return hAlign_; }
    VAlign vAlign() const { return vAlign_; }
    void setAlignment(HAlign h, VAlign v) {
        hAlign_ = h;
        vAlign_ = v;
    }
    // Multiplies the distance between baselines.
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing) { lineSpacing_ = spacing; }

  protected:
    explicit TextElement(float fontSize) : fontSize_(fontSize) {}

  private:
    std::string text_;
    glm::vec4 color_{1.0f};
    float fontSize_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Middle;
    float lineSpacing_ = 1.0f;
};

}  // namespace sl
