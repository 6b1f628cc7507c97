// Draws the page's app icons from the game's own coin sprite, for the web edition's build:
//   stoneleap-icons DIR
// writes DIR/icon-192.png and DIR/icon-512.png (the coin large on the page's blue) and
// DIR/icon-maskable-512.png (the coin inside the middle 80 %, which a phone's mask never cuts).
#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <iostream>
#include <string>

#include "platform/render/Picture.h"
#include "platform/render/gl/Png.h"
#include "platform/ui/SpriteAtlas.h"

namespace {

// The page's blue, the top of its loading screen (browser/page.css): flat, so the files stay small.
constexpr glm::vec3 kBlue(0x2a / 255.0f, 0x7f / 255.0f, 0xb8 / 255.0f);
// Samples per pixel along each axis: the sprite's edges are drawn for its own 128-pixel cell.
constexpr int kSamples = 4;

// `coinShare`: the coin's width as a share of the icon's.
sl::Picture drawIcon(int size, float coinShare) {
    sl::Picture picture(size, size);
    const float spritePixelsPerPixel = static_cast<float>(sl::SpriteAtlas::kCellSize) / (coinShare * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec3 back = kBlue;
            glm::vec3 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 at((x + (sx + 0.5f) / kSamples) - size / 2.0f,
                                       size / 2.0f - (y + (sy + 0.5f) / kSamples));
                    const glm::vec4 coin = sl::spriteColour(sl::SpriteKind::Coin, at * spritePixelsPerPixel);
                    sum += glm::vec3(coin) + back * (1.0f - coin.a);
                }
            const glm::vec3 c = sum / static_cast<float>(kSamples * kSamples);
            auto byte = [](float v) {
                return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            picture.set(x, y, {byte(c.r), byte(c.g), byte(c.b), 255});
        }
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: stoneleap-icons DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    struct Icon {
        const char* name;
        int size;
        float coinShare;
    };
    for (const Icon& icon : {Icon{"icon-192.png", 192, 0.78f}, Icon{"icon-512.png", 512, 0.78f},
                             Icon{"icon-maskable-512.png", 512, 0.56f}}) {
        const std::string file = dir + "/" + icon.name;
        if (!sl::writePng(drawIcon(icon.size, icon.coinShare), file)) {
            std::cerr << "stoneleap-icons: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
