// A small number per type, for tables that look things up by class every frame: comparing numbers
// costs nothing, while a class name has to be spelled out (demangled) and compared letter by letter.
#pragma once

#include <cstddef>
#include <typeinfo>

namespace sl {

// The key of a type, the same for the static T and for an object whose dynamic type is T. Keys are
// handed out in order of first use, once per process, from any thread; they say nothing about any
// run and only index tables.
std::size_t typeKey(const std::type_info& type);

template <class T>
std::size_t typeKey() {
    static const std::size_t key = typeKey(typeid(T));
    return key;
}

}  // namespace sl
