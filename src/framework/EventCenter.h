// The bus of named events with parameterless handlers, each handler a (receiver, method) pair.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/RegisteredManager.h"
#include "platform/core/Ref.h"

namespace sl {

class EventCenter : public RegisteredManager {
  public:
    // One handler: who receives it and which method runs. Two handlers are the same when both the
    // receiver and the method are.
    class Handler {
      public:
        template <class R>
        Handler(R* receiver, void (R::*method)())
            : receiver_(receiver), type_(typeid(R)), call_([receiver, method] { (receiver->*method)(); }) {
            static_assert(sizeof(method) <= sizeof(methodBytes_));
            std::memcpy(methodBytes_.data(), &method, sizeof(method));
            if constexpr (std::is_base_of_v<Tracked, R>) life_ = receiver->lifeToken();
        }
        bool operator==(const Handler& other) const {
            return receiver_ == other.receiver_ && type_ == other.type_ && methodBytes_ == other.methodBytes_;
        }
        // A receiver that was destroyed without removing its handler stays listed but is not called.
        void operator()() const {
            if (life_ && !life_->alive) return;
            call_();
        }

      private:
        const void* receiver_;
        std::type_index type_;
        std::array<unsigned char, 2 * sizeof(void*)> methodBytes_{};
        std::shared_ptr<LifeToken> life_;
        std::function<void()> call_;
    };

    std::map<std::string, std::vector<Handler>> eventDic;

    template <class R>
    void addEventListener(const std::string& name, R* receiver, void (R::*method)()) {
        eventDic[name].emplace_back(receiver, method);
    }
    template <class R>
    void removeListener(const std::string& name, R* receiver, void (R::*method)()) {
        removeHandler(name, Handler(receiver, method));
    }
    void eventTrigger(const std::string& name);

    // Told of every trigger, handled or not (the run report lists them).
    std::function<void(const std::string& name)> triggerObserver;

  private:
    void removeHandler(const std::string& name, const Handler& handler);
};

}  // namespace sl
