// The keyboard keys the game and its scripts know: letters A to Z, Escape and Space.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace sl {

enum class Key : unsigned char {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Escape,
    Space,
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Space) + 1;

// "A".."Z", "Escape", "Space".
std::string_view keyName(Key key);
// The key with this name, ignoring case ("a", "ESCAPE" and "space" are found too); none if unknown.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace sl
