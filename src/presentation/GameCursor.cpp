#include "presentation/GameCursor.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "framework/RunState.h"
#include "platform/ui/UIResources.h"

namespace sl {

CursorPicture GameCursor::makePicture(SpriteKind sprite, int size, glm::vec2 hotSpot) {
    const SpriteAtlas& atlas = UIResources::shared().sprites();
    const AtlasImage& image = atlas.image();
    const SpriteInfo& info = atlas.info(sprite);
    CursorPicture picture;
    size = std::max(size, 1);
    picture.width = picture.height = size;
    picture.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    const glm::ivec2 origin(glm::round(info.uvMin * glm::vec2(image.width, image.height)));
    const glm::ivec2 cell(glm::max(glm::round(info.pixelSize), glm::vec2(1.0f)));
    // A box filter over the atlas pixels that fall in each picture pixel: the sprites are drawn
    // large, and a plain pick would make a ragged pointer.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int x0 = origin.x + x * cell.x / size,
                      x1 = std::max(x0 + 1, origin.x + (x + 1) * cell.x / size);
            // The atlas runs from the bottom up, the picture from the top down.
            const int yTop = size - 1 - y;
            const int y0 = origin.y + yTop * cell.y / size,
                      y1 = std::max(y0 + 1, origin.y + (yTop + 1) * cell.y / size);
            double sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = y0; sy < y1 && sy < image.height; ++sy)
                for (int sx = x0; sx < x1 && sx < image.width; ++sx, ++n)
                    for (int c = 0; c < 4; ++c) sum[c] += image.pixel(sx, sy)[c];
            std::uint8_t* out = &picture.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            if (n == 0) continue;
            const double alpha = sum[3] / n;
            // The atlas holds premultiplied colour; pointer pictures want it straight.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(
                    alpha > 0 ? std::clamp(std::lround(sum[c] / n * 255.0 / alpha), 0L, 255L) : 0);
            out[3] = static_cast<std::uint8_t>(std::lround(alpha));
        }
    }
    picture.hotSpot = glm::clamp(glm::ivec2(glm::round(hotSpot)), glm::ivec2(0), glm::ivec2(size - 1));
    return picture;
}

void GameCursor::setApplyCursor(ApplyCursor apply) {
    RunState::active().applyCursor = std::move(apply);
}

void GameCursor::onFirstFrame() {
    const ApplyCursor& apply = RunState::active().applyCursor;
    if (apply) apply(makePicture(myCursor, size, hotSpot));
}

}  // namespace sl
