// An authored ease: keys (t, value), normally from (0, 0) to (1, 1), joined by a smooth curve that
// passes through every key and never bulges past its neighbours (monotone cubic Hermite), so a
// level author's "slow, then fast" never wobbles backwards between keys.
#pragma once

#include <initializer_list>
#include <vector>

namespace sl {

struct CurveKey {
    float t = 0;
    float value = 0;
};

class EaseCurve {
  public:
    // At least two keys with strictly increasing t; std::invalid_argument otherwise.
    EaseCurve(std::vector<CurveKey> keys);
    EaseCurve(std::initializer_list<CurveKey> keys) : EaseCurve(std::vector<CurveKey>(keys)) {}

    // The curve at t; before the first key and after the last it holds the end values.
    float evaluate(float t) const;
    const std::vector<CurveKey>& keys() const { return keys_; }

  private:
    std::vector<CurveKey> keys_;
    std::vector<float> slopes_;  // the curve's slope at each key
};

}  // namespace sl
