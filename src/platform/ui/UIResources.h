// The two atlases of the screen UI, built once per process on first use and shared by every scene:
// the sprite atlas and the font atlas (with the font's metrics). The renderer uploads both images
// and uploads again when an image's version changes (a new font).
#pragma once

#include <memory>
#include <string>

#include "platform/ui/AtlasImage.h"
#include "platform/ui/Font.h"
#include "platform/ui/SpriteAtlas.h"

namespace sl {

class UIResources {
  public:
    static UIResources& shared();

    // STONELEAP_FONT when set, else DejaVu Sans Bold where fonts-dejavu-core installs it.
    static std::string defaultFontPath();
    // Uses another font from now on; the font atlas is rebuilt (with a new version) at its next use.
    void setFontPath(std::string path);
    const std::string& fontPath() const { return fontPath_; }

    const Font& font();
    const SpriteAtlas& sprites();
    const AtlasImage& fontAtlas() { return font().atlas(); }
    const AtlasImage& spriteAtlas() { return sprites().image(); }

  private:
    UIResources();

    std::string fontPath_;
    std::unique_ptr<Font> font_;
    std::unique_ptr<SpriteAtlas> sprites_;
};

}  // namespace sl
