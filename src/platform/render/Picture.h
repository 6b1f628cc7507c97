// A picture in memory: RGBA, 8 bits a channel, rows from the top down (as image files store them).
// Screenshots come back as one; image tests compare two with a tolerance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

namespace sl {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height × 4

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    // (x, y) from the top-left corner.
    glm::u8vec4 at(int x, int y) const;
    // The same with y counted from the bottom, like screen and pointer positions.
    glm::u8vec4 atFromBottom(int x, int y) const { return at(x, height - 1 - y); }
    void set(int x, int y, glm::u8vec4 c);
};

struct PictureDifference {
    // Mean absolute difference over every colour channel of every pixel, 0..255.
    double mean = 0.0;
    // Pixels where some colour channel differs by more than the threshold.
    std::size_t pixelsOff = 0;
    bool sameSize = true;
};

// Alpha is not compared: screenshots are opaque.
PictureDifference comparePictures(const Picture& a, const Picture& b, int threshold = 24);

}  // namespace sl
