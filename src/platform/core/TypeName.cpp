#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace sl {

std::string typeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string result = status == 0 && name ? std::string(name.get()) : std::string(type.name());
    // Our own types go by their bare class names in registries and logs, as they did before the
    // game code moved into the namespace.
    if (result.rfind("sl::", 0) == 0) result.erase(0, 4);
    return result;
}

}  // namespace sl
