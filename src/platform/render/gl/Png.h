// PNG files for screenshots and reference images.
#pragma once

#include <string>

#include "platform/render/Picture.h"

namespace sl {

// False when the file cannot be written.
bool writePng(const Picture& image, const std::string& path);
// An empty image when the file cannot be read.
Picture readPng(const std::string& path);

}  // namespace sl
