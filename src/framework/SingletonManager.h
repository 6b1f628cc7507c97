// Base of a component class of which one live instance is reachable from anywhere in its run.
#pragma once

#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeKey.h"

namespace sl {

// The active run's registration of the singleton class with this typeKey (RunState::singletons);
// registeredSingleton is null when there is none or no run is active, singletonSlot needs a run.
Component* registeredSingleton(std::size_t classKey);
Ref<Component>& singletonSlot(std::size_t classKey);

template <class T>
class SingletonManager : public Component {
  public:
    // The active run's registered instance; null when there is none, it was destroyed, or no run
    // is active.
    static T* instance() { return static_cast<T*>(registeredSingleton(typeKey<T>())); }
    static bool isInitialized() { return instance() != nullptr; }

    // Clears the registration when it is this component; nothing calls it on destruction, the
    // handle going null is what frees the slot.
    virtual void onInstanceDestroyed() {
        Ref<Component>& slot = singletonSlot(typeKey<T>());
        if (slot.get() == this) slot.reset();
    }

  protected:
    // A second instance while the first lives destroys the first and registers neither; derived
    // classes extend this and run it first.
    void onCreate() override {
        Ref<Component>& slot = singletonSlot(typeKey<T>());
        if (slot) {
            slot->destroy();
            slot.reset();
            return;
        }
        slot = Ref<Component>(static_cast<Component*>(static_cast<T*>(this)));
    }
};

}  // namespace sl
