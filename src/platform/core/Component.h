// A behaviour attached to a scene object. The scene calls its hooks at fixed moments of the frame
// loop (see Scene.h for the order); game classes override the hooks they need.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Contact.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace sl {

class Scene;
class SceneObject;

enum class ContactKind { CollisionBegin, CollisionEnd, TriggerBegin, TriggerEnd };

class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override = default;

    SceneObject& owner() const { return *owner_; }
    Scene& scene() const;

    // The class name as the type system spells it, e.g. "GameManager".
    std::string className() const;

    // A disabled component keeps its creation but gets no activation, frame or contact hooks.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Created, enabled, its object active in the hierarchy, and not waiting for destruction.
    bool activeAndEnabled() const { return activated_ && !destroyPending(); }
    bool created() const { return created_; }
    bool destroyPending() const;

    // Asks for this component alone to be destroyed at the end of the frame.
    void destroy();

    // Starts a routine on this component: it runs at once up to its first wait.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines();

    // Delivers a contact from the physics layer; dropped unless this component is live and active.
    void receiveContact(ContactKind kind, const Contact& contact);

  protected:
    // Once, when the object is first active in the hierarchy (at once if it already is).
    virtual void onCreate() {}
    // After creation and at every later activation of the object (or of this component).
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    // Once, just before the first physics-step or frame hook.
    virtual void onFirstFrame() {}
    // A class that leaves one of these three as it is hears it once: the scene then keeps the
    // component off that hook's list, so a frame walks only the components that use it.
    virtual void onFrame() { skipHooks_ |= kSkipFrame; }
    virtual void onLateFrame() { skipHooks_ |= kSkipLateFrame; }
    virtual void onPhysicsStep() { skipHooks_ |= kSkipPhysicsStep; }
    virtual void onCollisionBegin(const Contact&) {}
    virtual void onCollisionEnd(const Contact&) {}
    virtual void onTriggerBegin(const Contact&) {}
    virtual void onTriggerEnd(const Contact&) {}
    // At the end of the frame the destruction was asked in; only for created components.
    virtual void onDestroy() {}

  private:
    friend class SceneObject;
    friend class Scene;
    friend class RoutineScheduler;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool activated_ = false;  // activation delivered, deactivation not yet
    bool firstFrameDone_ = false;
    static constexpr std::uint8_t kSkipFrame = 1, kSkipLateFrame = 2, kSkipPhysicsStep = 4;
    std::uint8_t skipHooks_ = 0;
    bool destroyRequested_ = false;
    int routineCount_ = 0;
};

}  // namespace sl
