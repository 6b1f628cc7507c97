/*
 * Keeps a tree of named objects that own their children and components, switches component hooks
 * on and off as the tree changes, and works out world poses on demand. Only local poses are
 * stored; each world query climbs the parents up to the scene's hidden root, which takes no part
 * in the pose. Pose writes draw a stamp from one scene-wide counter, so a reader can tell cheaply
 * whether anything above an object moved. Changes to flags, parents or components first update the
 * tree, then mark the scene's hook order dirty, and only then run hooks, because hooks may change
 * the tree again.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"
#include "platform/core/StableMath.h"

namespace sl {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    ++scene_->objectCount_;
}

SceneObject::~SceneObject() {
    markDead();
    // Components go before children: a component may still look at its object's subtree.
    while (!components_.empty()) components_.pop_back();
    while (!children_.empty()) children_.pop_back();
    // Balances the constructor's increment. The hidden root is counted too, which is why
    // objectCount() subtracts one.
    --scene_->objectCount_;
}

// Activation -------------------------------------------------------------------------------------

bool SceneObject::active() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->ownActive_) return false;
    return inScene_;
}

// Outside the scene only the flag is recorded and no hook runs. Setting the value it already has
// returns early, so hooks do not fire twice.
void SceneObject::setOwnActive(bool active) {
    if (ownActive_ == active) return;
    ownActive_ = active;
    if (!inScene_) return;
    scene_->markOrderDirty();
    refreshActivation();
}

// Walks by index because a hook may add components or children and so reallocate the vectors; the
// ones appended are visited too. Each state flag is set before its hook is called, so a nested
// refresh started from that hook does not run it again.
void SceneObject::refreshActivation() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyRequested_) continue;
        // Hooks may change the hierarchy, so every decision reads the current state.
        if (!c->created_ && active()) {
            c->created_ = true;
            c->onCreate();
        }
        // Read again after onCreate, which may have switched the object off: the component then
        // stays created but is not activated. A disabled component on an active object ends in
        // that same state.
        const bool wanted = c->created_ && c->enabled_ && active();
        if (wanted && !c->activated_) {
            c->activated_ = true;
            c->onActivate();
        } else if (!wanted && c->activated_) {
            c->activated_ = false;
            scene_->routines_.stopOwnedBy(*c);
            c->onDeactivate();
        }
    }
    // Inactive children are visited as well, since their components may still need their
    // deactivation hook.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActivation();
}

void SceneObject::destroy() {
    scene_->requestDestroy(*this);
}

void SceneObject::markDestroyPending() {
    destroyPending_ = true;
    for (auto& child : children_) child->markDestroyPending();
}

// Hierarchy --------------------------------------------------------------------------------------

SceneObject* SceneObject::parent() const {
    return parent_ && parent_ != scene_->root_.get() ? parent_ : nullptr;
}

SceneObject& SceneObject::child(std::size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range("'" + name_ + "' has no child " + std::to_string(index));
    return *children_[index];
}

std::size_t SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

// Strict: an object is not below itself.
bool SceneObject::isBelow(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

bool SceneObject::comesBefore(const SceneObject& other) const {
    if (this == &other) return false;
    if (other.isBelow(*this)) return true;
    if (isBelow(other)) return false;
    // Below the nearest common ancestor, the two branches' order among its children decides.
    std::vector<const SceneObject*> mine, theirs;
    // Both paths run from the object up to the root, so they are read backwards from the root.
    // With root > A > B and root > C, comparing B with C gives the paths B, A, root and C, root;
    // they part right below the root, and the order of A and C among its children decides.
    for (const SceneObject* o = this; o; o = o->parent_) mine.push_back(o);
    for (const SceneObject* o = &other; o; o = o->parent_) theirs.push_back(o);
    auto a = mine.rbegin(), b = theirs.rbegin();
    while (a + 1 != mine.rend() && b + 1 != theirs.rend() && *(a + 1) == *(b + 1)) ++a, ++b;
    if (*a != *b || a + 1 == mine.rend() || b + 1 == theirs.rend()) return false;  // different trees
    const SceneObject* branchA = *(a + 1);
    const SceneObject* branchB = *(b + 1);
    // Scanned from the front: what the game lays out first (its screens) sits near the front.
    for (const auto& child : (*a)->children_) {
        if (child.get() == branchA) return true;
        if (child.get() == branchB) return false;
    }
    return false;
}

// The returned reference survives later additions, because the vector holds pointers and not the
// objects themselves.
SceneObject& SceneObject::createChild(std::string name) {
    auto child = std::make_unique<SceneObject>(*scene_, std::move(name));
    child->parent_ = this;
    child->inScene_ = inScene_;
    children_.push_back(std::move(child));
    if (inScene_) scene_->markOrderDirty();
    return *children_.back();
}

SceneObject* SceneObject::findChild(const std::string& name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    SceneObject* target = newParent ? newParent : scene_->root_.get();
    // Checked before anything is changed, so a throw leaves the hierarchy as it was. A cycle would
    // make every walk up the parents endless.
    if (target == this || target->isBelow(*this))
        throw std::logic_error("cannot move '" + name_ + "' below itself");
    if (!parent_) throw std::logic_error("'" + name_ + "' is not in a hierarchy");
    // The world pose has to be read while the old parent is still linked.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase; erasing the filled slot would destroy this object
    // in the middle of its own method.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = target;
    target->children_.push_back(std::move(self));

    if (keepWorldPose) {
        const SceneObject* p = parent();
        localPosition_ = p ? p->inverseTransformPoint(worldPos) : worldPos;
        localRotation_ = p ? glm::inverse(p->rotation()) * worldRot : worldRot;
        const glm::vec3 ps = p ? p->lossyScale() : glm::vec3(1.0f);
        // Divides axis by axis: world scale 6 under a parent scale of 2 gives local 3. An axis the
        // parent flattens to 0 gets 0 instead of a division by zero.
        localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                ps.z != 0 ? worldScale.z / ps.z : 0);
    }
    // Stamped even when the local pose is unchanged, since a new parent can move the object in the
    // world.
    touchPose();
    if (target->inScene_) {
        scene_->markOrderDirty();
        refreshActivation();
    }
}

// Components -------------------------------------------------------------------------------------

void SceneObject::attachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    // Outside the scene, or on an inactive object, the component is only stored; the first
    // refreshActivation that finds the object active creates it.
    if (!inScene_) return;
    scene_->markOrderDirty();
    if (!active()) return;
    c->created_ = true;
    c->onCreate();
    // onCreate may have disabled the component, switched off its object, asked for its
    // destruction, or set off a refresh that already activated it, so all of these are tested
    // again.
    if (c->enabled_ && active() && !c->activated_ && !c->destroyRequested_) {
        c->activated_ = true;
        c->onActivate();
    }
}

Component* SceneObject::findBelowByClassName(const std::string& className, bool includeInactive) const {
    for (Component* c : findAllBelow<Component>(includeInactive))
        if (c->className() == className) return c;
    return nullptr;
}

// Pose -------------------------------------------------------------------------------------------

glm::quat quatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = math::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = math::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = math::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. For (0, 90, 0) the result turns +z to +x.
    return qy * qx * qz;
}

// Pitch comes back within -90 to 90 and yaw and roll within -180 to 180, so a yaw of 270 set
// through quatFromEuler reads as -90.
glm::vec3 eulerFromQuat(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m[column][row]; rotation = yaw * pitch * roll, so row 1 column 2 holds -sin(pitch).
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = math::asin(sinPitch), yaw, roll;
    // Within about a quarter degree of straight up or down, yaw and roll turn about the same axis
    // and cannot be told apart. Yaw takes the whole turn: pitch 90, yaw 50, roll 20 reads as 90,
    // 30, 0.
    if (std::abs(sinPitch) > 0.99999f) {
        yaw = math::atan2(-m[0][2], m[0][0]);
        roll = 0;
    } else {
        yaw = math::atan2(m[2][0], m[2][2]);
        roll = math::atan2(m[0][1], m[1][1]);
    }
    return glm::degrees(glm::vec3(pitch, yaw, roll));
}

void SceneObject::touchPose() {
    poseStamp_ = ++scene_->poseCounter_;
}

// The largest stamp on the way up works because all objects share one counter. With the parent at
// 7 and the child at 5, the next write to the child gets at least 8 and shows; with a counter per
// object it would become 6 and stay hidden behind the 7.
std::uint64_t SceneObject::poseStamp() const {
    std::uint64_t stamp = 0;
    for (const SceneObject* o = this; o; o = o->parent_) stamp = std::max(stamp, o->poseStamp_);
    return stamp;
}

// Setting a pose to what it already is moves nothing: the stamp stays, so whoever keeps
// something worked out from the pose (colliders placed, a camera's view, a posing decision) keeps
// it. Followers and animation set unchanged poses every frame.
void SceneObject::setLocalPosition(const glm::vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    touchPose();
}
void SceneObject::setLocalRotation(const glm::quat& r) {
    // Compares components exactly, so q and -q, though the same rotation, count as different and
    // take a new stamp.
    if (r == localRotation_) return;
    localRotation_ = r;
    touchPose();
}
glm::vec3 SceneObject::localEulerAngles() const {
    return eulerFromQuat(localRotation_);
}
void SceneObject::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(quatFromEuler(degrees));
}
void SceneObject::setLocalScale(const glm::vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    touchPose();
}

// The scene's hidden root has the identity pose: a top-level object's world pose is its local one.
const SceneObject* SceneObject::poseParent() const {
    // Goes by the parent having no parent of its own, so the top of a tree is left out of the pose
    // chain.
    return parent_ && parent_->parent_ ? parent_ : nullptr;
}

glm::mat4 SceneObject::worldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    const SceneObject* p = poseParent();
    return p ? p->worldMatrix() * local : local;
}

glm::vec3 SceneObject::lossyScale() const {
    glm::vec3 s = localScale_;
    // Multiplies axis by axis, so the skew that a rotated child gets under an uneven parent scale
    // is not expressed.
    for (const SceneObject* o = poseParent(); o; o = o->poseParent()) s *= o->localScale_;
    return s;
}

glm::vec3 SceneObject::position() const {
    const SceneObject* p = poseParent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void SceneObject::setPosition(const glm::vec3& p) {
    const SceneObject* up = poseParent();
    // Goes through setLocalPosition, so an unchanged result takes no new stamp.
    setLocalPosition(up ? up->inverseTransformPoint(p) : p);
}

glm::quat SceneObject::rotation() const {
    const SceneObject* p = poseParent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void SceneObject::setRotation(const glm::quat& r) {
    const SceneObject* p = poseParent();
    // Solves parent rotation * local = r for local; the inverse must stand on the left.
    setLocalRotation(p ? glm::inverse(p->rotation()) * r : r);
}

glm::vec3 SceneObject::eulerAngles() const {
    return eulerFromQuat(rotation());
}
void SceneObject::setEulerAngles(const glm::vec3& degrees) {
    setRotation(quatFromEuler(degrees));
}

// Scale, then rotation, then translation, up the chain: cheaper than building matrices.
glm::vec3 SceneObject::transformPoint(const glm::vec3& local) const {
    // With position (10, 0, 0), a 90 degree yaw and scale 2, the local point (0, 0, 1) becomes (0,
    // 0, 2), then (2, 0, 0), then (12, 0, 0).
    const glm::vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    const SceneObject* up = poseParent();
    return up ? up->transformPoint(p) : p;
}

glm::vec3 SceneObject::inverseTransformPoint(const glm::vec3& world) const {
    const SceneObject* up = poseParent();
    // Undoes the outermost level first, then translation, rotation and scale here, the reverse of
    // transformPoint: (12, 0, 0) goes back through (2, 0, 0) and (0, 0, 2) to (0, 0, 1).
    glm::vec3 p =
        glm::inverse(localRotation_) * ((up ? up->inverseTransformPoint(world) : world) - localPosition_);
    // A point cannot be recovered along an axis scaled to 0, so that coordinate becomes 0.
    for (int i = 0; i < 3; ++i) p[i] = localScale_[i] != 0 ? p[i] / localScale_[i] : 0.0f;
    return p;
}

glm::vec3 SceneObject::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 SceneObject::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 SceneObject::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void SceneObject::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction to normalize; the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    // The left-handed variant points +z along the direction, matching forward(); the right-handed
    // one would point -z there.
    const glm::quat r = glm::quatLookAtLH(glm::normalize(dir), worldUp);
    const SceneObject* p = poseParent();
    const glm::quat local = p ? glm::inverse(p->rotation()) * r : r;
    // Facing a target is asked for every frame; when neither side moved it is no move, and the
    // physics layer need not place the object's colliders again.
    if (local != localRotation_) setLocalRotation(local);
}

}  // namespace sl
