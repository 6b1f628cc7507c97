// Weak handles to scene objects and components: a handle tests null once its target is destroyed.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace sl {

// Shared by a target and every handle to it; the target clears `alive` when it is destroyed, so
// handles never dangle even though they keep no ownership.
struct LifeToken {
    bool alive = true;
};

// Raised when code uses a handle whose target is gone: a checked error instead of undefined behaviour.
class DeadHandle : public std::logic_error {
  public:
    explicit DeadHandle(const std::string& what) : std::logic_error(what) {}
};

// Base of everything a handle can point at.
class Tracked {
  public:
    Tracked() : life_(std::make_shared<LifeToken>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { life_->alive = false; }

    bool alive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

  protected:
    // Destruction is deferred: the target is declared dead when the scene flushes it, just before
    // the memory goes, so every handle tests null from then on.
    void markDead() { life_->alive = false; }

  private:
    std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->lifeToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.unchecked()), life_(other.token()) {}

    explicit operator bool() const { return life_ && life_->alive; }
    // The target, or null when there is none or it was destroyed.
    T* get() const { return *this ? ptr_ : nullptr; }
    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }

    bool operator==(std::nullptr_t) const { return !*this; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(const T* other) const { return get() == other; }

    void reset() { *this = Ref(); }

    // For conversions between handle types; not for use as a target.
    T* unchecked() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return life_; }

  private:
    T& checked() const {
        if (!*this)
            throw DeadHandle(life_ ? "use of a handle to a destroyed object" : "use of an empty handle");
        return *ptr_;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

// A handle of another type to the same target, null when the target is not a To.
template <class To, class From>
Ref<To> refCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace sl
