/*
 * Builds a smooth curve through a list of keys and samples it. The constructor checks the keys and
 * computes one slope per key; evaluate() then only finds the segment around t and blends its two
 * keys and slopes. Keys and slopes share their indexes and are not changed after construction.
 */
#include "platform/tween/EaseCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sl {

EaseCurve::EaseCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    if (keys_.size() < 2) throw std::invalid_argument("an ease curve needs at least two keys");
    // Written as a negated comparison so that a NaN time is rejected too. Strict order also keeps
    // the divisions by key distance below away from zero.
    for (std::size_t i = 1; i < keys_.size(); ++i)
        if (!(keys_[i].t > keys_[i - 1].t))
            throw std::invalid_argument("ease curve key " + std::to_string(i) +
                                        " does not come after the one before");

    // Fritsch–Carlson: start from the mean of the neighbouring secants, flatten at every local
    // extremum and shorten slopes that would make a segment overshoot.
    const std::size_t n = keys_.size();
    std::vector<float> secant(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i)
        secant[i] = (keys_[i + 1].value - keys_[i].value) / (keys_[i + 1].t - keys_[i].t);
    slopes_.assign(n, 0.0f);
    slopes_[0] = secant[0];
    slopes_[n - 1] = secant[n - 2];
    for (std::size_t i = 1; i + 1 < n; ++i)
        slopes_[i] = secant[i - 1] * secant[i] > 0 ? (secant[i - 1] + secant[i]) / 2 : 0.0f;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (secant[i] == 0) {
            slopes_[i] = slopes_[i + 1] = 0;
            continue;
        }
        const float a = slopes_[i] / secant[i];
        const float b = slopes_[i + 1] / secant[i];
        if (a < 0) slopes_[i] = 0;
        if (b < 0) slopes_[i + 1] = 0;
        const float r = a * a + b * b;
        // Keys (0, 0), (0.5, 0.1), (1, 1) have secants 0.2 and 1.8 and a middle slope of 1. In the
        // first segment a = 1 and b = 5, so r = 26 and the slopes shrink by 3/√26 to about 0.118
        // and 0.588. A later segment can only shorten a shared slope further, which keeps earlier
        // segments monotone.
        if (r > 9) {
            const float s = 3 / std::sqrt(r);
            slopes_[i] = s * a * secant[i];
            slopes_[i + 1] = s * b * secant[i];
        }
    }
}

float EaseCurve::evaluate(float t) const {
    if (t <= keys_.front().t) return keys_.front().value;
    if (t >= keys_.back().t) return keys_.back().value;
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const CurveKey& k) { return x < k.t; });
    // The early returns guarantee a key on both sides of t, so i + 1 is valid.
    const std::size_t i = static_cast<std::size_t>(next - keys_.begin()) - 1;
    const CurveKey& a = keys_[i];
    const CurveKey& b = keys_[i + 1];
    const float h = b.t - a.t;
    const float s = (t - a.t) / h;
    const float s2 = s * s, s3 = s2 * s;
    // The slopes are per unit of t while s runs from 0 to 1, hence the factor h.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * h * slopes_[i] +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * h * slopes_[i + 1];
}

}  // namespace sl
