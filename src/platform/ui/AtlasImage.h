// A CPU image that the renderer uploads as a texture: RGBA8 with premultiplied alpha, rows from the
// bottom up (row 0 is v = 0), so v grows with y on screen. The version changes whenever the pixels
// do: the renderer uploads again when it sees a version it has not uploaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sl {

struct AtlasImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
    std::uint64_t version = 0;

    const std::uint8_t* pixel(int x, int y) const {
        return pixels.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   4;
    }
    // A version no atlas had before: every rebuild of any atlas takes one. Safe from any thread.
    static std::uint64_t nextVersion();
};

}  // namespace sl
