/*
 * Evaluates a colour gradient from two separately timed key lists, colour and alpha, which setKeys
 * sorts because the search in sample relies on that order.
 */
#include "platform/render/ColorGradient.h"

#include <algorithm>

namespace sl {
namespace {

template <class Key, class Value>
Value sample(const std::vector<Key>& keys, float t, Value Key::*value) {
    if (keys.empty()) return Value(1.0f);
    if (t <= keys.front().time) return keys.front().*value;
    if (t >= keys.back().time) return keys.back().*value;
    // The returns above leave t strictly between the first and last times, so hi is neither begin
    // nor end and hi - 1 is valid.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float f = span > 0.0f ? (t - lo->time) / span : 1.0f;
    return (*lo).*value + ((*hi).*value - (*lo).*value) * f;
}

}  // namespace

ColorGradient::ColorGradient(const glm::vec4& start, const glm::vec4& end) {
    setKeys({{0.0f, glm::vec3(start)}, {1.0f, glm::vec3(end)}}, {{0.0f, start.a}, {1.0f, end.a}});
}

void ColorGradient::setKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas) {
    // Stable, so keys sharing a time keep their given order and make a hard step there.
    std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colors_ = std::move(colors);
    alphas_ = std::move(alphas);
}

glm::vec4 ColorGradient::evaluate(float t) const {
    return glm::vec4(sample(colors_, t, &ColorKey::color), sample(alphas_, t, &AlphaKey::alpha));
}

}  // namespace sl
