/*
 * Counts the recorded calls of one kind by scanning the whole list, so the cost grows with its
 * length.
 */
#include "platform/haptics/VibrationRecorder.h"

#include <algorithm>

namespace sl {

std::size_t VibrationRecorder::count(VibrationCall::Kind kind) const {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(),
                                                  [kind](const VibrationCall& c) { return c.kind == kind; }));
}

}  // namespace sl
