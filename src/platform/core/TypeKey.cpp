#include "platform/core/TypeKey.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace sl {

std::size_t typeKey(const std::type_info& type) {
    // Shared by every run on every thread, so that one key means one type everywhere; it only
    // grows, by one entry per type ever asked about.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::size_t> keys;
    const std::lock_guard<std::mutex> lock(mutex);
    return keys.try_emplace(std::type_index(type), keys.size()).first->second;
}

}  // namespace sl
