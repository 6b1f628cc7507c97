// Eases: how a tween's progress (0 at its start, 1 at its end) turns into the share of the way
// covered. The named ones are pure functions of t; an authored curve of keys is the other kind.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace sl {

class EaseCurve;

enum class EaseKind {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr std::array<EaseKind, 28> kEaseKinds = {
    EaseKind::Linear,       EaseKind::InQuad,     EaseKind::OutQuad,    EaseKind::InOutQuad,
    EaseKind::InCubic,      EaseKind::OutCubic,   EaseKind::InOutCubic, EaseKind::InQuart,
    EaseKind::OutQuart,     EaseKind::InOutQuart, EaseKind::InSine,     EaseKind::OutSine,
    EaseKind::InOutSine,    EaseKind::InExpo,     EaseKind::OutExpo,    EaseKind::InOutExpo,
    EaseKind::InCirc,       EaseKind::OutCirc,    EaseKind::InOutCirc,  EaseKind::InBack,
    EaseKind::OutBack,      EaseKind::InOutBack,  EaseKind::InElastic,  EaseKind::OutElastic,
    EaseKind::InOutElastic, EaseKind::InBounce,   EaseKind::OutBounce,  EaseKind::InOutBounce,
};

// The eased value of t in 0..1. Every ease gives exactly 0 at 0 and 1 at 1; back and elastic
// overshoot in between.
float ease(EaseKind kind, float t);

// Level files and debugging name eases in camelCase: "linear", "inQuad", "outQuad", "inOutQuad", …
std::string_view easeName(EaseKind kind);
// The ease of that name; std::out_of_range naming it when there is none.
EaseKind easeByName(std::string_view name);

// A named ease or an authored curve, as a tween takes it. The default is out-quadratic, the
// game's ease for every tween whose ease is not stated.
class Ease {
  public:
    Ease(EaseKind kind = EaseKind::OutQuad) : kind_(kind) {}
    // The curve is shared, not copied, by every tween that uses this ease.
    Ease(const EaseCurve& curve);
    Ease(std::shared_ptr<const EaseCurve> curve);

    float operator()(float t) const;
    EaseKind kind() const { return kind_; }
    // Null for a named ease.
    const EaseCurve* curve() const { return curve_.get(); }

  private:
    EaseKind kind_;
    std::shared_ptr<const EaseCurve> curve_;
};

}  // namespace sl
