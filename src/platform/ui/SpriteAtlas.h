// The game's sprites, drawn procedurally on the CPU into one atlas (no image files): shapes and
// icons with anti-aliased edges. Shapes and icons are white so an image's colour tints them; the
// coin and the rainbow carry their own colours.
#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

#include "platform/ui/AtlasImage.h"

namespace sl {

enum class SpriteKind : unsigned char {
    White,        // a plain opaque square: an image with no sprite
    RoundedRect,  // can be drawn sliced: its corners keep their size however large the image is
    Circle,
    Coin,
    Gear,
    SoundOn,
    SoundOff,
    VibrationOn,
    VibrationOff,
    PointingHand,
    Star,
    Arrow,  // points right
    Rainbow,
    Pause,  // two upright bars
};

inline constexpr std::size_t kSpriteKindCount = static_cast<std::size_t>(SpriteKind::Pause) + 1;

// "White", "RoundedRect", … as spelled above.
std::string_view spriteName(SpriteKind kind);
std::optional<SpriteKind> spriteFromName(std::string_view name);

// A sprite's premultiplied colour at `p`, in sprite pixels from the centre of its cell (y up, the
// cell spans ±kCellSize / 2). The atlas samples it once per pixel; the app's icons sample it finer.
glm::vec4 spriteColour(SpriteKind kind, glm::vec2 p);

struct SpriteInfo {
    glm::vec2 uvMin{0.0f};  // in the atlas, 0..1
    glm::vec2 uvMax{0.0f};
    glm::vec2 pixelSize{0.0f};  // the sprite's size in atlas pixels
    // Edges that slicing keeps unstretched, in sprite pixels: left, bottom, right, top.
    glm::vec4 border{0.0f};
};

class SpriteAtlas {
  public:
    static constexpr int kCellSize = 128;  // every sprite is this square
    static constexpr int kGutter = 2;      // transparent pixels around each, so filtering never bleeds

    // Draws every sprite; done once per process (see UIResources).
    SpriteAtlas();

    const AtlasImage& image() const { return image_; }
    const SpriteInfo& info(SpriteKind kind) const { return info_[static_cast<std::size_t>(kind)]; }

  private:
    AtlasImage image_;
    SpriteInfo info_[kSpriteKindCount];
};

}  // namespace sl
