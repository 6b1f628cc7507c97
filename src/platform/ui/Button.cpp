/*
 * Keeps click handlers in one list, in order of addition, and runs them from click(). Both ways of
 * adding end in add(), which numbers the entry; removal goes by that number or by comparing the
 * receiver, its type and the bytes of its method pointer.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace sl {

Button::HandlerId Button::addClickHandler(std::function<void()> handler) {
    Entry entry;
    entry.call = std::move(handler);
    return add(std::move(entry));
}

Button::HandlerId Button::add(Entry entry) {
    entry.id = nextId_++;
    handlers_.push_back(std::move(entry));
    return handlers_.back().id;
}

bool Button::removeClickHandler(HandlerId id) {
    const auto it =
        std::find_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == handlers_.end()) return false;
    handlers_.erase(it);
    return true;
}

bool Button::removeMatching(const Entry& pattern) {
    const auto it = std::find_if(handlers_.begin(), handlers_.end(), [&pattern](const Entry& e) {
        // Handlers added as plain functions have a null type; testing it first keeps the
        // dereference valid and means they never match a pair.
        return e.receiver == pattern.receiver && e.type && *e.type == *pattern.type &&
               e.method == pattern.method;
    });
    if (it == handlers_.end()) return false;
    handlers_.erase(it);
    return true;
}

bool Button::click() {
    if (!activeAndEnabled() || !interactable_) return false;
    // A copy, so handlers may add or remove handlers (or destroy this button) while it runs.
    const std::vector<Entry> handlers = handlers_;
    for (const Entry& e : handlers) {
        // The token is shared, so it can still be read when the receiver is gone, even if an
        // earlier handler in this loop destroyed it.
        if (e.life && !e.life->alive) continue;
        if (e.call) e.call();
    }
    return true;
}

glm::vec4 Button::tint() const {
    if (!interactable_) return disabledTint;
    return pressed_ ? pressedTint : normalTint;
}

Image* Button::resolvedTargetImage() const {
    if (Image* image = targetImage.get()) return image;
    return owner().find<Image>();
}

}  // namespace sl
