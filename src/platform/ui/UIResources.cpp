/*
 * Holds the process's one set of UI atlases, building the font and the sprites separately, each
 * when first asked for.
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
    return env && *env ? std::string(env) : std::string(Font::kDefaultPath);
}

void UIResources::setFontPath(std::string path) {
    if (path == fontPath_ && font_) return;
    fontPath_ = std::move(path);
    // References that font() returned earlier end with the old font, so fetch it again after a
    // change.
    font_.reset();
}

const Font& UIResources::font() {
    if (!font_) font_ = std::make_unique<Font>(fontPath_);
    return *font_;
}

const SpriteAtlas& UIResources::sprites() {
    if (!sprites_) sprites_ = std::make_unique<SpriteAtlas>();
    return *sprites_;
}

}  // namespace sl
