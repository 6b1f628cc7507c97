// A text label. In the world (not below a canvas) the renderer draws it at its object's position,
// facing the camera unless told otherwise, with the glyphs of layout() in world units. Below a
// canvas the UI layer draws it like a basic text element; panels do not count it among their texts.
#pragma once

#include "platform/ui/TextElement.h"
#include "platform/ui/TextLayout.h"

namespace sl {

class TextLabel : public TextElement {
  public:
    TextLabel() : TextElement(1.0f) {}

    // Turned to face the camera every frame; otherwise it keeps its object's rotation.
    bool faceCamera() const { return faceCamera_; }
    void setFaceCamera(bool face) { faceCamera_ = face; }

    // A rim of another colour around every glyph, `width` in the label's own units (0: none): it
    // keeps the text readable over ground, water and figures of its own colour alike.
    glm::vec4 outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }
    void setOutline(const glm::vec4& color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width < 0 ? 0 : width;
    }
    // Drawn after the 3D view without its depth: nothing standing in front hides it.
    bool overWorld() const { return overWorld_; }
    void setOverWorld(bool over) { overWorld_ = over; }

    bool onCanvas() const;
    // The glyphs in the label's own units, aligned around its object's origin (x right, y up), with
    // their places in the font atlas.
    TextLayout layout() const;

  private:
    bool faceCamera_ = true;
    glm::vec4 outlineColor_{0.0f};
    float outlineWidth_ = 0.0f;
    bool overWorld_ = false;
};

}  // namespace sl
