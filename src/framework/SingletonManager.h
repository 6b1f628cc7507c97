// Base of a component class of which one live instance is reachable from anywhere.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sl {

template <class T>
class SingletonManager : public Component {
  public:
    // The registered instance; null when there is none or it was destroyed.
    static T* instance() { return registered_.get(); }
    static bool isInitialized() { return static_cast<bool>(registered_); }

    // Clears the registration when it is this component; nothing calls it on destruction, the
    // handle going null is what frees the slot.
    virtual void onInstanceDestroyed() {
        if (registered_.get() == static_cast<T*>(this)) registered_.reset();
    }

  protected:
    // A second instance while the first lives destroys the first and registers neither; derived
    // classes extend this and run it first.
    void onCreate() override {
        if (registered_) {
            registered_->destroy();
            registered_.reset();
            return;
        }
        registered_ = Ref<T>(static_cast<T*>(this));
    }

  private:
    static inline Ref<T> registered_;
};

}  // namespace sl
