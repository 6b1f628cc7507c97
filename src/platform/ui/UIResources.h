// The two atlases of the screen UI: the sprite atlas and the font atlas (with the font's metrics).
// The renderer uploads both images and uploads again when an image's version changes (a new font).
//
// Deliberately shared by every run in the process rather than kept per run: the atlases depend on
// nothing a run changes, building them takes a while, and the planning runs of a window's built-in
// player are many and short. So they are built once, on first use, and every function here may be
// called from any thread.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
    // The font handed out before stays valid, since another thread may still be laying out text
    // with it.
    void setFontPath(std::string path);
    std::string fontPath() const;

    const Font& font();
    const SpriteAtlas& sprites();
    const AtlasImage& fontAtlas() { return font().atlas(); }
    const AtlasImage& spriteAtlas() { return sprites().image(); }

  private:
    UIResources();

    mutable std::mutex mutex_;
    std::string fontPath_;
    // Read without the lock once built; every font ever built stays in fonts_.
    std::atomic<const Font*> font_{nullptr};
    std::vector<std::unique_ptr<Font>> fonts_;
    std::once_flag spritesBuilt_;
    std::unique_ptr<SpriteAtlas> sprites_;
};

}  // namespace sl
