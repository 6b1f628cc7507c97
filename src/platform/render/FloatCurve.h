// A number that changes along 0..1, given by keys and blended linearly between them (flat beyond
// the ends). Particles scale their size by it over their life.
#pragma once

#include <vector>

namespace sl {

class FloatCurve {
  public:
    struct Key {
        float time;
        float value;
    };

    // 1 throughout.
    FloatCurve() = default;
    FloatCurve(float start, float end) : keys_{{0.0f, start}, {1.0f, end}} {}
    explicit FloatCurve(std::vector<Key> keys);

    const std::vector<Key>& keys() const { return keys_; }
    float evaluate(float t) const;

  private:
    std::vector<Key> keys_{{0.0f, 1.0f}};
};

}  // namespace sl
