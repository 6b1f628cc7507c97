// A scene object: name, tag, layer, its own active flag, a pose relative to its parent, ordered
// children and components. It is active in the hierarchy when its own flag and every ancestor's are
// set; the hierarchy order is depth-first pre-order with children in order.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sl {

class Scene;

class SceneObject : public Tracked {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Activation ---------------------------------------------------------------------------------
    bool ownActive() const { return ownActive_; }
    // Own flag and every ancestor's, inside the scene (an object being built from a template is
    // not in the scene yet, so it is not active).
    bool active() const;
    void setOwnActive(bool active);
    bool destroyPending() const { return destroyPending_; }
    // Asks for this object and everything below it to be destroyed at the end of the frame.
    void destroy();

    // Hierarchy ----------------------------------------------------------------------------------
    // Null for a top-level object.
    SceneObject* parent() const;
    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t index) const;
    // Index among the parent's children.
    std::size_t siblingIndex() const;
    // Moves this object under `parent` (null = top level), last among its children. With
    // keepWorldPose the world pose stays, otherwise the local pose does.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    // A new, active, empty child.
    SceneObject& createChild(std::string name);
    // The first child with this name, or null.
    SceneObject* findChild(const std::string& name) const;
    bool isBelow(const SceneObject& ancestor) const;
    // Whether this object comes before `other` in hierarchy order (an ancestor before what is
    // below it). Both must be in the same scene's hierarchy.
    bool comesBefore(const SceneObject& other) const;

    // Components ---------------------------------------------------------------------------------
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attachComponent(std::move(component));
        return ref;
    }
    // The first component of type T on this object, or null.
    template <class T>
    T* find() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
        return nullptr;
    }
    // Every component of type T on this object and below it, in hierarchy order.
    template <class T>
    std::vector<T*> findAllBelow(bool includeInactive = false) const {
        std::vector<T*> out;
        collectBelow<T>(out, includeInactive);
        return out;
    }
    // The first component of type T on this object or below it, or null.
    template <class T>
    T* findBelow(bool includeInactive = false) const {
        auto all = findAllBelow<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // The first component whose class name is `className`, on this object or below it.
    Component* findBelowByClassName(const std::string& className, bool includeInactive = false) const;
    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t index) const { return *components_.at(index); }

    // Pose ---------------------------------------------------------------------------------------
    // Euler angles are in degrees, applied roll (z), then pitch (x), then yaw (y).
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& r);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 localScale() const { return localScale_; }
    // World scale, ignoring rotation between the levels.
    glm::vec3 lossyScale() const;
    void setLocalScale(const glm::vec3& s);

    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& r);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    // Object-to-world matrix.
    glm::mat4 worldMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 forward() const;  // +z
    glm::vec3 right() const;    // +x
    glm::vec3 up() const;       // +y
    // Turns +z towards the target point; facing it already is no pose write.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Grows whenever this object's pose (or an ancestor's) was written: the physics layer pushes a
    // collider's transform only when this changed since its last push.
    std::uint64_t poseStamp() const;

  private:
    friend class Scene;
    friend class Component;

    void attachComponent(std::unique_ptr<Component> component);
    template <class T>
    void collectBelow(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !active()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
        for (const auto& child : children_) child->collectBelow<T>(out, includeInactive);
    }
    void touchPose();
    const SceneObject* poseParent() const;
    // Brings every component's creation/activation state in line with the hierarchy.
    void refreshActivation();
    void markDestroyPending();

    // What every frame reads of each object (its scene, its parent, its pose and whether it is
    // active) comes first, so walking a big crowd's objects reads one or two cache lines of each
    // instead of four.
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::uint64_t poseStamp_ = 0;
    bool ownActive_ = true;
    bool destroyPending_ = false;
    bool inScene_ = false;  // the scene's hidden root, or below it
    int layer_ = 0;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_ = "Untagged";
};

glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& rotation);

}  // namespace sl
