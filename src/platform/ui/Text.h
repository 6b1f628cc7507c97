// A basic UI text element: a line of text with a colour and a size, drawn by the UI layer.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "platform/core/Component.h"

namespace sl {

class Text : public Component {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    glm::vec4 color() const { return color_; }
    void setColor(const glm::vec4& color) { color_ = color; }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }

  private:
    std::string text_;
    glm::vec4 color_{1.0f};
    float fontSize_ = 40.0f;
};

}  // namespace sl
