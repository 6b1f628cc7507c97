/*
 * Reads, writes and compares pixels held as one row-by-row byte array. Reads outside the picture
 * take the nearest edge pixel, while writes outside are dropped. Comparing pictures of different
 * sizes looks at no pixels at all.
 */
#include "platform/render/Picture.h"

#include <algorithm>
#include <cstdlib>

namespace sl {

glm::u8vec4 Picture::at(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void Picture::set(int x, int y, glm::u8vec4 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    pixels[i] = c.r;
    pixels[i + 1] = c.g;
    pixels[i + 2] = c.b;
    pixels[i + 3] = c.a;
}

PictureDifference comparePictures(const Picture& a, const Picture& b, int threshold) {
    PictureDifference d;
    if (a.width != b.width || a.height != b.height) {
        d.sameSize = false;
        // The largest possible mean, so a size mismatch exceeds any limit on the mean below 255.
        d.mean = 255.0;
        d.pixelsOff = static_cast<std::size_t>(std::max(a.width * a.height, b.width * b.height));
        return d;
    }
    std::uint64_t sum = 0;
    const std::size_t n = static_cast<std::size_t>(a.width) * a.height;
    for (std::size_t i = 0; i < n; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int diff = std::abs(int(a.pixels[i * 4 + c]) - int(b.pixels[i * 4 + c]));
            sum += static_cast<std::uint64_t>(diff);
            worst = std::max(worst, diff);
        }
        // Differences of 10, 30 and 0 at threshold 24 count one pixel off, by the 30, and add 40
        // to the sum.
        if (worst > threshold) ++d.pixelsOff;
    }
    d.mean = n ? static_cast<double>(sum) / static_cast<double>(n * 3) : 0.0;
    return d;
}

}  // namespace sl
