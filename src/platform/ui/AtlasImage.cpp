/*
 * Counts up from 1, so the default version 0 is never handed out.
 */
#include "platform/ui/AtlasImage.h"

namespace sl {

std::uint64_t AtlasImage::nextVersion() {
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace sl
