// Replaces the system pointer with one of the game's sprites. The picture is made here, from the
// sprite atlas; showing it is the windowing layer's job, plugged in through `setApplyCursor`, so this
// folder stays free of it and headless runs simply have no pointer to change.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/SpriteAtlas.h"

namespace sl {

// A pointer picture: straight-alpha RGBA rows from the top down, as pointer images go.
struct CursorPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // The pixel of the picture that points, from its top-left corner.
    glm::ivec2 hotSpot{0};
};

class GameCursor : public Component {
  public:
    // Shows this picture as the system pointer, and the pointer itself; the run's windowing layer
    // plugs it in, and a run without one has no pointer to change.
    using ApplyCursor = std::function<void(const CursorPicture&)>;
    static void setApplyCursor(ApplyCursor apply);

    // Set by the scene author.
    SpriteKind myCursor = SpriteKind::PointingHand;
    // In pixels of the picture, from its top-left corner.
    glm::vec2 hotSpot{0.0f};
    // Width and height of the picture in pixels.
    int size = 48;

    // The sprite drawn at `size` × `size`.
    static CursorPicture makePicture(SpriteKind sprite, int size, glm::vec2 hotSpot);

  protected:
    void onFirstFrame() override;
};

}  // namespace sl
