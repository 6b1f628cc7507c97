/*
 * Evaluates a keyed curve by linear blending; the constructor sorts the keys because evaluate
 * finds its pair by binary search.
 */
#include "platform/render/FloatCurve.h"

#include <algorithm>

namespace sl {

FloatCurve::FloatCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float FloatCurve::evaluate(float t) const {
    if (keys_.empty()) return 1.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    auto hi =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Key& k) { return x < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float f = span > 0.0f ? (t - lo->time) / span : 1.0f;
    // Keys (0, 1) and (1, 3) at t = 0.25 give f = 0.25 and the value 1.5.
    return lo->value + (hi->value - lo->value) * f;
}

}  // namespace sl
