/*
 * Keeps the object's local position in step with its anchors and its parent's box. Sizes are
 * worked out afresh on each call: size() asks boxOf() for the parent's box, which may ask the
 * parent's size() in turn. Placement is remembered instead: sync() compares the current reference
 * point with the saved one and shifts the object by the difference.
 */
#include "platform/ui/UIRect.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace sl {

const Canvas* UIRect::ownCanvas() const {
    return owner().find<Canvas>();
}

Box2 UIRect::boxOf(const SceneObject& object) {
    if (const auto* canvas = object.find<Canvas>()) return canvas->box();
    if (const auto* rect = object.find<UIRect>()) return rect->localBox();
    return {};
}

Canvas* UIRect::canvasOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* canvas = o->find<Canvas>()) return canvas;
    return nullptr;
}

glm::vec2 UIRect::pivot() const {
    return ownCanvas() ? glm::vec2(0.5f) : pivot_;
}

glm::vec2 UIRect::size() const {
    if (const Canvas* canvas = ownCanvas()) return canvas->size();
    const SceneObject* parent = owner().parent();
    const glm::vec2 parentSize = parent ? boxOf(*parent).size() : glm::vec2(0.0f);
    // With a parent 400 wide, anchors 0 and 1 and a delta of -20 give a width of 380.
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

void UIRect::setSize(glm::vec2 size) {
    sizeDelta_ += size - this->size();
}

Box2 UIRect::localBox() const {
    const glm::vec2 s = size();
    const glm::vec2 p = pivot();
    return {-p * s, (glm::vec2(1.0f) - p) * s};
}

glm::vec2 UIRect::referencePoint() const {
    const SceneObject* parent = owner().parent();
    const Box2 box = parent ? boxOf(*parent) : Box2{};
    const glm::vec2 low = box.min + anchorMin_ * box.size();
    const glm::vec2 high = box.min + anchorMax_ * box.size();
    return low + pivot_ * (high - low);
}

void UIRect::sync() {
    if (ownCanvas()) return;  // the canvas places its own object
    SceneObject& self = owner();
    SceneObject* parent = self.parent();
    const glm::vec2 reference = referencePoint();
    glm::vec3 local = self.localPosition();
    // The first sync adds the whole reference to the local position. Later ones add only its
    // change: when the reference goes from 0 to 50, a local x of 10 becomes 60 and the anchored x
    // is still 10.
    glm::vec2 shift(0.0f);
    if (!placed_)
        shift = reference;
    else if (placedParent_.get() == parent || glm::vec2(local) == placedLocal_)
        shift = reference - placedReference_;
    // Otherwise the object moved to another parent keeping its world position: it stays put and
    // its anchored position follows it.
    if (shift != glm::vec2(0.0f)) {
        local += glm::vec3(shift, 0.0f);
        self.setLocalPosition(local);
    }
    // Saved even when nothing moved, so that a repeated sync finds a zero shift.
    placed_ = true;
    placedReference_ = reference;
    placedLocal_ = glm::vec2(local);
    placedParent_ = parent;
}

glm::vec2 UIRect::anchoredPosition() const {
    const glm::vec2 local(owner().localPosition());
    return placed_ ? local - placedReference_ : local;
}

void UIRect::setAnchoredPosition(glm::vec2 position) {
    const float z = owner().localPosition().z;
    setAnchoredPosition3D({position, z});
}

glm::vec3 UIRect::anchoredPosition3D() const {
    return {anchoredPosition(), owner().localPosition().z};
}

void UIRect::setAnchoredPosition3D(const glm::vec3& position) {
    sync();
    owner().setLocalPosition(glm::vec3(placedReference_, 0.0f) + position);
    // Without this, a later move to another parent that kept the local position would be taken for
    // one that kept the world position.
    placedLocal_ = placedReference_ + glm::vec2(position);
}

void UIRect::setAnchorMin(glm::vec2 anchor) {
    // Settles a pending parent change under the old anchor, so that the second sync shifts by the
    // anchor change alone.
    sync();
    anchorMin_ = anchor;
    sync();
}

void UIRect::setAnchorMax(glm::vec2 anchor) {
    sync();
    anchorMax_ = anchor;
    sync();
}

void UIRect::setAnchors(glm::vec2 min, glm::vec2 max) {
    sync();
    anchorMin_ = min;
    anchorMax_ = max;
    sync();
}

void UIRect::setPivot(glm::vec2 pivot) {
    sync();
    // The reference point moves with the pivot only where the anchors differ.
    pivot_ = pivot;
    sync();
}

}  // namespace sl
