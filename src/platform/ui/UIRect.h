// A rectangle of the screen UI, laid out inside its parent's rectangle.
//
// Anchors (min and max, fractions of the parent's rectangle) say which part of the parent the
// rectangle follows: equal anchors pin it to one point, different ones stretch it with the parent.
// Its size is the anchored part of the parent plus the size delta. The pivot (fractions of its own
// rectangle) is the point that the anchored position places, relative to the anchor reference point
// (the pivot's spot inside the anchored part of the parent). The scene object's local scale and
// rotation turn the rectangle about its pivot.
//
// The scene object stands at the pivot: its local position is the pivot relative to the parent's
// pivot, so moving the object (a tween of its world position, say) moves the rectangle, and the
// anchored position follows. When the parent's rectangle changes (a new screen size, a new parent
// size), the layout shifts the object so that the anchored position stays what it was. A fresh
// rectangle takes the object's local x and y at its first layout as its anchored position. A move
// to another parent that kept the object's local position (a template instance, or a re-parenting
// that keeps the local pose) keeps the anchored position; one that kept the world position keeps
// the object where it is on screen.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Box2.h"

namespace sl {

class Canvas;

class UIRect : public Component {
  public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(glm::vec2 anchor);
    void setAnchorMax(glm::vec2 anchor);
    void setAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 pivot() const;
    void setPivot(glm::vec2 pivot);
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(glm::vec2 delta) { sizeDelta_ = delta; }
    // The rectangle's size in its own units (before the object's scale).
    glm::vec2 size() const;
    // Sets the size delta so that the size becomes this.
    void setSize(glm::vec2 size);

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 position);
    // The same with the object's local z.
    glm::vec3 anchoredPosition3D() const;
    void setAnchoredPosition3D(const glm::vec3& position);

    // The rectangle in its own units, relative to its pivot (where the object stands).
    Box2 localBox() const;

    // Brings the object's local position in line with the parent's current rectangle (see above).
    // The layout does it every frame, parents first; the setters do it for their own rectangle.
    void sync();

    // The rectangle a child of `object` is laid out in, in `object`'s own units: a canvas's
    // rectangle, a UI rectangle's own box, or an empty box at the origin for any other object.
    static Box2 boxOf(const SceneObject& object);
    // The nearest canvas on `object` or above it; null when it is not in a screen UI.
    static Canvas* canvasOf(const SceneObject& object);

  private:
    const Canvas* ownCanvas() const;
    glm::vec2 referencePoint() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};

    // What the object's local position was last brought in line with: the anchor reference point,
    // under which parent, and the local position that came of it.
    bool placed_ = false;
    glm::vec2 placedReference_{0.0f};
    glm::vec2 placedLocal_{0.0f};
    Ref<SceneObject> placedParent_;
};

}  // namespace sl
