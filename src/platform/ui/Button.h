// A UI button: runs its click handlers when it is clicked (see UIService for what a click is).
// While the pointer holds it, its image shows the pressed tint; while it is not interactable, the
// disabled tint, and it takes no click (it still covers what lies beneath it). The tint multiplies
// the image's own colour when drawn, so game code can keep setting that colour.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace sl {

class Button : public Component {
  public:
    using HandlerId = std::uint64_t;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }

    // Handlers run in the order they were added; one added or removed by a handler takes effect
    // from the next click.
    HandlerId addClickHandler(std::function<void()> handler);
    // A (receiver, method) pair that removeClickHandler can find again; a receiver destroyed
    // without removing it is skipped.
    template <class R>
    HandlerId addClickHandler(R* receiver, void (R::*method)()) {
        Entry entry = makeEntry(receiver, method);
        entry.call = [receiver, method] { (receiver->*method)(); };
        return add(std::move(entry));
    }
    bool removeClickHandler(HandlerId id);
    // Removes the first handler added with this pair; false when there is none.
    template <class R>
    bool removeClickHandler(R* receiver, void (R::*method)()) {
        return removeMatching(makeEntry(receiver, method));
    }
    void clearClickHandlers() { handlers_.clear(); }
    std::size_t clickHandlerCount() const { return handlers_.size(); }

    // Runs the handlers as a click does, when the button is active and interactable; returns
    // whether it did.
    bool click();

    // Looks ------------------------------------------------------------------------------------
    // The image the tints apply to; when unset, the image on the button's own object.
    Ref<Image> targetImage;
    glm::vec4 normalTint{1.0f};
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    // Whether the pointer holds this button down and is over it (the UI service keeps it).
    bool pressed() const { return pressed_; }
    void setPressed(bool pressed) { pressed_ = pressed; }
    glm::vec4 tint() const;
    Image* resolvedTargetImage() const;

  private:
    struct Entry {
        HandlerId id = 0;
        const void* receiver = nullptr;  // identity only, never dereferenced
        const std::type_info* type = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        std::shared_ptr<LifeToken> life;  // set for receivers that handles can track
        std::function<void()> call;
    };

    template <class R>
    static Entry makeEntry(R* receiver, void (R::*method)()) {
        Entry entry;
        entry.receiver = receiver;
        entry.type = &typeid(R);
        static_assert(sizeof(method) <= sizeof(entry.method));
        std::memcpy(entry.method.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Tracked, R>) entry.life = receiver->lifeToken();
        return entry;
    }
    HandlerId add(Entry entry);
    bool removeMatching(const Entry& pattern);

    bool interactable_ = true;
    bool pressed_ = false;
    HandlerId nextId_ = 1;
    std::vector<Entry> handlers_;
};

}  // namespace sl
