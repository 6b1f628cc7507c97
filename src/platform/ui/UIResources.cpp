/*
 * Builds each atlas at most once per need and hands out references: the font is read through an
 * atomic pointer and built under the mutex, the sprites through a once flag.
 */
#include "platform/ui/UIResources.h"

#include <cstdlib>

namespace sl {

UIResources& UIResources::shared() {
    static UIResources resources;
    return resources;
}

UIResources::UIResources() : fontPath_(defaultFontPath()) {}

std::string UIResources::defaultFontPath() {
    const char* env = std::getenv("STONELEAP_FONT");
    // A variable that is set but empty counts as unset.
    return env && *env ? std::string(env) : std::string(Font::kDefaultPath);
}

void UIResources::setFontPath(std::string path) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Naming the font already built keeps its atlas.
    if (path == fontPath_ && font_.load()) return;
    fontPath_ = std::move(path);
    font_.store(nullptr);
}

std::string UIResources::fontPath() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return fontPath_;
}

const Font& UIResources::font() {
    if (const Font* built = font_.load(std::memory_order_acquire)) return *built;
    const std::lock_guard<std::mutex> lock(mutex_);
    // Another thread may have built it while this one waited.
    if (const Font* built = font_.load(std::memory_order_acquire)) return *built;
    // Growing the vector moves only the owning pointers, so references to earlier fonts hold.
    fonts_.push_back(std::make_unique<Font>(fontPath_));
    // Pairs with the acquire loads: a thread that sees the pointer sees a finished font.
    font_.store(fonts_.back().get(), std::memory_order_release);
    return *fonts_.back();
}

const SpriteAtlas& UIResources::sprites() {
    std::call_once(spritesBuilt_, [this] { sprites_ = std::make_unique<SpriteAtlas>(); });
    return *sprites_;
}

}  // namespace sl
