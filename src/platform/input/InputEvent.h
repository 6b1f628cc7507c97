// One raw input event as a source reports it: the pointer goes down, moves or goes up at a screen
// position (pixels, origin bottom-left, y up), or a key goes down or up.
#pragma once

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

namespace sl {

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

    Kind kind = Kind::PointerMove;
    glm::vec2 position{0.0f};  // pointer events only
    Key key = Key::A;          // key events only

    static InputEvent pointerDown(glm::vec2 at) { return {Kind::PointerDown, at, Key::A}; }
    static InputEvent pointerMove(glm::vec2 at) { return {Kind::PointerMove, at, Key::A}; }
    static InputEvent pointerUp(glm::vec2 at) { return {Kind::PointerUp, at, Key::A}; }
    static InputEvent keyDown(Key key) { return {Kind::KeyDown, glm::vec2(0.0f), key}; }
    static InputEvent keyUp(Key key) { return {Kind::KeyUp, glm::vec2(0.0f), key}; }

    bool operator==(const InputEvent&) const = default;
};

}  // namespace sl
