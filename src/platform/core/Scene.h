// The scene: every scene object of the run, the frame loop, the clock, the random generator, the
// routines and the services (input, physics, tweens, rendering).
//
// One frame, with game delta = real delta (capped at 1/3 s) × time scale:
//   1. services: frame start (input snapshot; a pointer edge stays latched until a physics step saw it)
//   2. physics steps: accumulate the delta; while at least one fixed step (0.02 s) is due:
//      first-frame hooks that are due, physics-step hooks (hierarchy order), then the services'
//      physics step (push transforms, step, pull poses, dispatch contacts), then after-step
//   3. first-frame hooks that are due, then frame hooks (hierarchy order)
//   4. routines resume
//   5. services: advance (tweens and delayed calls)
//   6. late-frame hooks
//   7. services: render
//   8. deferred destruction, then services: frame end
// Hooks iterate a list taken at the start of each phase: components added meanwhile wait for the
// next phase, components deactivated or marked for destruction meanwhile are skipped.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/RunContext.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Service.h"
#include "platform/core/Template.h"
#include "platform/core/TypeName.h"

namespace sl {

enum class FramePhase { Idle, FrameStart, Physics, Frame, Routines, Advance, LateFrame, Render, Destruction };

class Scene {
  public:
    explicit Scene(std::uint64_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Objects ------------------------------------------------------------------------------------
    // A new, active, empty object under `parent` (null = top level).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Builds a fresh copy of the template under `parent`, named after the template; its hooks run
    // once the whole hierarchy is built.
    SceneObject& instantiate(const Template& source, SceneObject* parent = nullptr);
    // The same, placed at a world position and rotation.
    SceneObject& instantiate(const Template& source, SceneObject* parent, const glm::vec3& position,
                             const glm::quat& rotation);
    std::size_t topLevelCount() const;
    SceneObject& topLevel(std::size_t index) const;
    // The first object with this name in hierarchy order, inactive ones included; null if none.
    SceneObject* findObject(const std::string& name) const;
    // Every component of type T in the scene, in hierarchy order.
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        return root_->findAllBelow<T>(includeInactive);
    }
    // Components of a kind that a service must find every frame keep themselves on a list of that
    // kind while activated: they join from their activation hook and leave from their deactivation
    // hook, so finding them walks no scene. In the order they joined.
    void joinList(std::type_index kind, Component& component);
    void leaveList(std::type_index kind, Component& component);
    const std::vector<Component*>& listed(std::type_index kind) const;
    // Live scene objects, for leak checks between levels.
    std::size_t objectCount() const { return objectCount_ - 1; }  // the hidden root does not count

    // Frame loop ---------------------------------------------------------------------------------
    void frame(double realDelta);
    // Runs the deferred destruction now (the frame loop does it at the end of every frame).
    void flushDestroyed();
    FramePhase phase() const { return phase_; }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    // The seed the run was started with.
    std::uint64_t seed() const { return seed_; }
    RoutineScheduler& routines() { return routines_; }
    // What this run keeps class-wide; activated by every instantiation, at every frame and while
    // the scene is torn down.
    RunContext& context() { return context_; }

    // Services -----------------------------------------------------------------------------------
    // Services run in the order they were added.
    template <class T, class... Args>
    T& addService(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        services_.push_back(std::move(service));
        return ref;
    }
    // The same, ahead of every service added so far.
    template <class T, class... Args>
    T& addServiceFirst(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        services_.insert(services_.begin(), std::move(service));
        return ref;
    }
    template <class T>
    T* findService() const {
        for (const auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // The service of type T; std::out_of_range naming the type when there is none.
    template <class T>
    T& service() const {
        if (T* t = findService<T>()) return *t;
        throw std::out_of_range("no service " + typeName<T>());
    }

  private:
    friend class SceneObject;
    friend class Component;

    void markOrderDirty() { orderDirty_ = true; }
    void requestDestroy(SceneObject& object);
    void requestDestroy(Component& component);
    void ensureOrder();
    void collectOrder(SceneObject& object);
    static bool takesHooks(const Component& component);
    void runFirstFrames();
    // The first-frame hooks that are due, then `hook` on every active component in hierarchy order.
    void runHooksAfterFirstFrames(void (Component::*hook)(), const std::vector<Component*>& list,
                                  std::uint8_t skipBit);
    void physicsStep();
    void destroyObjectNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    SceneObject& attach(std::unique_ptr<SceneObject> object, SceneObject* parent);

    // First, so it outlives everything else of the scene: destructors may still reach run state.
    RunContext context_;
    Clock clock_;
    std::uint64_t seed_;
    Random random_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<Service>> services_;
    std::unique_ptr<SceneObject> root_;
    std::vector<Component*> order_;
    // order_ less the components that do not use the hook.
    std::vector<Component*> frameOrder_, lateOrder_, physicsOrder_;
    bool hookListsStale_ = true;
    bool orderDirty_ = true;
    std::size_t firstFramesDue_ = 0;  // listed components whose first frame has not run
    double accumulator_ = 0;
    FramePhase phase_ = FramePhase::Idle;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::unordered_map<std::type_index, std::vector<Component*>> lists_;
    std::size_t objectCount_ = 0;
    std::uint64_t poseCounter_ = 0;
};

}  // namespace sl
