// A basic UI text element: text with a colour, a size and an alignment, drawn by the UI layer in
// the UI rectangle of its scene object (around the object's position when it has none). It lets
// the pointer through unless made a pointer target.
#pragma once

#include "platform/ui/TextElement.h"

namespace sl {

class Text : public TextElement {
  public:
    Text() : TextElement(40.0f) {}

    // A pointer target takes presses (they go to the nearest button on it or above it) and
    // covers what lies beneath it.
    bool pointerTarget() const { return pointerTarget_; }
    void setPointerTarget(bool target) { pointerTarget_ = target; }

  private:
    bool pointerTarget_ = false;
};

}  // namespace sl
