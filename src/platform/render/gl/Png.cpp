/*
 * Writes and reads pictures as PNG files through the stb libraries, with four bytes a pixel and no
 * padding between rows.
 */
#include "platform/render/gl/Png.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace sl {

bool writePng(const Picture& image, const std::string& path) {
    if (image.empty()) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) !=
           0;
}

Picture readPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 converts any file to four channels, matching the picture's layout for the copy
    // below.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return {};
    Picture image(w, h);
    std::memcpy(image.pixels.data(), data, image.pixels.size());
    stbi_image_free(data);
    return image;
}

}  // namespace sl
