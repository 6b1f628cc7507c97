// Base of a component class of which one live instance is reachable from anywhere.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

template <class T>
class SingletonManager : public sl::Component {
  public:
    // The registered instance; null when there is none or it was destroyed.
    static T* Instance() { return instance.get(); }
    static bool IsInitialized() { return static_cast<bool>(instance); }

    // Clears the registration when it is this component; nothing calls it on destruction, the
    // handle going null is what frees the slot.
    virtual void Ondestroy() {
        if (instance.get() == static_cast<T*>(this)) instance.reset();
    }

  protected:
    // A second instance while the first lives destroys the first and registers neither; derived
    // classes extend this and run it first.
    void onCreate() override {
        if (instance) {
            instance->destroy();
            instance.reset();
            return;
        }
        instance = sl::Ref<T>(static_cast<T*>(this));
    }

  private:
    static inline sl::Ref<T> instance;
};
