// The root of one screen UI. Its rectangles are authored in a reference resolution (1080 x 1920)
// and scaled to the screen by the smaller of width / 1080 and height / 1920, so an authored layout
// always fits; the canvas rectangle then covers the whole screen, growing past the reference size
// in the direction the screen is longer, so anything anchored to an edge or corner sticks to it.
//
// The canvas object's pose is owned by the layout: it stands at the screen centre with the scale
// factor as its scale, so the world position of anything below it is in screen pixels (origin at
// the bottom left, y up). Put canvases at the top level of the scene.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Box2.h"

namespace sl {

class Canvas : public Component {
  public:
    static glm::vec2 defaultReferenceSize() { return {1080.0f, 1920.0f}; }

    glm::vec2 referenceSize() const { return referenceSize_; }
    void setReferenceSize(glm::vec2 size);
    // Canvases draw in ascending order, equal orders in hierarchy order; later ones are on top.
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    // Screen pixels per reference unit, for the screen of the last layout.
    float scaleFactor() const { return scale_; }
    // The canvas rectangle in reference units (at least the reference size in both directions).
    glm::vec2 size() const { return size_; }
    // The canvas rectangle in its own units, centred on the canvas object.
    Box2 box() const { return {-size_ * 0.5f, size_ * 0.5f}; }

    static float scaleFor(glm::vec2 referenceSize, glm::vec2 screenSize);
    // Scales the canvas to a screen of this many pixels and moves its object to the screen centre.
    void fitTo(glm::vec2 screenSize);

  protected:
    // While activated it is on the scene's list of canvases (see canvasesInDrawOrder).
    void onActivate() override;
    void onDeactivate() override;

  private:
    glm::vec2 referenceSize_ = defaultReferenceSize();
    glm::vec2 size_ = defaultReferenceSize();
    float scale_ = 1.0f;
    int sortOrder_ = 0;
};

}  // namespace sl
