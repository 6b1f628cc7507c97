// The page's vibrator: navigator.vibrate, which phones' browsers have and desktop ones mostly lack.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/haptics/OnOffVibrator.h"

namespace sl {

std::unique_ptr<Vibrator> browserVibrator() {
    // The script inside is the page's JavaScript, which the C++ formatter would mangle.
    // clang-format off
    const bool present = EM_ASM_INT({
        return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
    }) != 0;
    // clang-format on
    return std::make_unique<OnOffVibrator>(
        [](std::int64_t milliseconds) {
            // The browser takes up to a few seconds a call; the game never asks for more.
            emscripten_vibrate(static_cast<int>(milliseconds));
        },
        present);
}

}  // namespace sl
