#include "platform/ui/AtlasImage.h"

#include <atomic>

namespace sl {

std::uint64_t AtlasImage::nextVersion() {
    // Shared by every run: atlases are shared (UIResources), and a version must never repeat,
    // whichever thread builds the atlas.
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace sl
