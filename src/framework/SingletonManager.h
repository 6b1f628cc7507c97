// Base of a component class of which one live instance is reachable from anywhere in its run.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RunContext.h"

namespace sl {

template <class T>
class SingletonManager : public Component {
  public:
    // The active run's registered instance; null when there is none, it was destroyed, or no run
    // is active.
    static T* instance() {
        RunContext* run = RunContext::current();
        return run ? run->state<Registration>().instance.get() : nullptr;
    }
    static bool isInitialized() { return instance() != nullptr; }

    // Clears the registration when it is this component; nothing calls it on destruction, the
    // handle going null is what frees the slot.
    virtual void onInstanceDestroyed() {
        if (registered().get() == static_cast<T*>(this)) registered().reset();
    }

  protected:
    // A second instance while the first lives destroys the first and registers neither; derived
    // classes extend this and run it first.
    void onCreate() override {
        Ref<T>& slot = registered();
        if (slot) {
            slot->destroy();
            slot.reset();
            return;
        }
        slot = Ref<T>(static_cast<T*>(this));
    }

  private:
    // One registration per class and run.
    struct Registration {
        Ref<T> instance;
    };
    static Ref<T>& registered() { return RunContext::active<Registration>().instance; }
};

}  // namespace sl
