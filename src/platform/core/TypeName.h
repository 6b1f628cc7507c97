// Class names as the type system spells them; registries key their entries by these.
#pragma once

#include <string>
#include <typeinfo>

namespace sl {

// The demangled name of a type, without our own namespace: "GameManager" for sl::GameManager.
std::string typeName(const std::type_info& type);

template <class T>
std::string typeName() {
    return typeName(typeid(T));
}

}  // namespace sl
