// A UI image: a procedural sprite tinted by a colour, filling its object's UI rectangle; drawn
// whole, sliced (the sprite's edges keep their size, for rounded panels and buttons of any size)
// or only in part, by a fill amount.
#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/ui/SpriteAtlas.h"

namespace sl {

enum class FillMethod : unsigned char {
    None,        // the whole image
    Horizontal,  // from the left edge (from the right when reversed)
    Vertical,    // from the bottom edge (from the top when reversed)
    Radial,      // clockwise from twelve o'clock around the centre (anticlockwise when reversed)
};

class Image : public Component {
  public:
    SpriteKind sprite() const { return sprite_; }
    void setSprite(SpriteKind sprite) { sprite_ = sprite; }
    // Straight (not premultiplied) RGBA; alpha 0 draws nothing but still takes the pointer.
    glm::vec4 color() const { return color_; }
    void setColor(const glm::vec4& color) { color_ = color; }

    bool sliced() const { return sliced_; }
    void setSliced(bool sliced) { sliced_ = sliced; }
    // UI units per sprite pixel for the edges of a sliced image.
    float sliceScale() const { return sliceScale_; }
    void setSliceScale(float scale) { sliceScale_ = scale < 0 ? 0 : scale; }

    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    bool fillReversed() const { return fillReversed_; }
    void setFillReversed(bool reversed) { fillReversed_ = reversed; }
    // Always within 0..1: a health bar can be set to hp / maxHp without checking the range.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    // A pointer target takes presses (they go to the nearest button on it or above it) and
    // covers what lies beneath it. Images are targets unless told otherwise.
    bool pointerTarget() const { return pointerTarget_; }
    void setPointerTarget(bool target) { pointerTarget_ = target; }

  private:
    SpriteKind sprite_ = SpriteKind::White;
    glm::vec4 color_{1.0f};
    bool sliced_ = false;
    float sliceScale_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::None;
    bool fillReversed_ = false;
    float fillAmount_ = 1.0f;
    bool pointerTarget_ = true;
};

}  // namespace sl
