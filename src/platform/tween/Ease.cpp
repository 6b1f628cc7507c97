/*
 * Turns a tween's progress into the share of the way covered, either by a closed formula picked by
 * kind or by an authored curve. An Ease object holds both a kind and an optional curve, and its
 * call operator prefers the curve. The formulas work on t and on u = 1 - t, so an "out" shape is
 * the matching "in" shape turned around. A name table links kinds and strings in both directions.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/core/StableMath.h"
#include "platform/tween/EaseCurve.h"

namespace sl {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot of the back eases: about 10 % past the end.
constexpr float kBack = 1.70158f;
// The in-out form squeezes each swing into half the time and half the height, so it uses a larger
// factor than the one-sided eases.
constexpr float kBackInOut = kBack * 1.525f;
// The sine's argument is 10t, so this factor gives one swing per 0.3 of t. The in-out factor below
// is applied to 20t and gives one swing per 0.225.
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// Four parabolas joined at height 1. Since n equals d * d, the first reaches 1 at t = 1/d; each
// later one is shifted to its own low point and raised. At t = 2/d the third gives n * (0.25/d)^2
// + 0.9375 = 0.0625 + 0.9375 = 1, so there is no step between the pieces.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct Named {
    EaseKind kind;
    std::string_view name;
};

// Searched in both directions, so a new kind needs a row here: without one easeName() reports
// "linear" and easeByName() cannot find it.
constexpr Named kNames[] = {
    {EaseKind::Linear, "linear"},
    {EaseKind::InQuad, "inQuad"},
    {EaseKind::OutQuad, "outQuad"},
    {EaseKind::InOutQuad, "inOutQuad"},
    {EaseKind::InCubic, "inCubic"},
    {EaseKind::OutCubic, "outCubic"},
    {EaseKind::InOutCubic, "inOutCubic"},
    {EaseKind::InQuart, "inQuart"},
    {EaseKind::OutQuart, "outQuart"},
    {EaseKind::InOutQuart, "inOutQuart"},
    {EaseKind::InSine, "inSine"},
    {EaseKind::OutSine, "outSine"},
    {EaseKind::InOutSine, "inOutSine"},
    {EaseKind::InExpo, "inExpo"},
    {EaseKind::OutExpo, "outExpo"},
    {EaseKind::InOutExpo, "inOutExpo"},
    {EaseKind::InCirc, "inCirc"},
    {EaseKind::OutCirc, "outCirc"},
    {EaseKind::InOutCirc, "inOutCirc"},
    {EaseKind::InBack, "inBack"},
    {EaseKind::OutBack, "outBack"},
    {EaseKind::InOutBack, "inOutBack"},
    {EaseKind::InElastic, "inElastic"},
    {EaseKind::OutElastic, "outElastic"},
    {EaseKind::InOutElastic, "inOutElastic"},
    {EaseKind::InBounce, "inBounce"},
    {EaseKind::OutBounce, "outBounce"},
    {EaseKind::InOutBounce, "inOutBounce"},
};

}  // namespace

float ease(EaseKind kind, float t) {
    // The end points are pinned so that every tween lands exactly on its target, whatever the
    // rounding of the formulas.
    if (t <= 0) return 0;
    // The exponential and elastic formulas also miss an end by design: InExpo would start at
    // 2^-10, about 0.001, and OutExpo would stop as far short of 1.
    if (t >= 1) return 1;
    const float u = 1 - t;
    switch (kind) {
        case EaseKind::Linear:
            return t;
        case EaseKind::InQuad:
            return t * t;
        case EaseKind::OutQuad:
            return 1 - u * u;
        // The in-out eases run the "in" shape at half size up to the middle and its mirror image
        // after it. Here t = 0.25 gives 0.125 and t = 0.75 gives 0.875, and both branches meet at
        // 0.5.
        case EaseKind::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case EaseKind::InCubic:
            return t * t * t;
        case EaseKind::OutCubic:
            return 1 - u * u * u;
        case EaseKind::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case EaseKind::InQuart:
            return t * t * t * t;
        case EaseKind::OutQuart:
            return 1 - u * u * u * u;
        case EaseKind::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
        case EaseKind::InSine:
            return 1 - math::cos(t * kPi / 2);
        case EaseKind::OutSine:
            return math::sin(t * kPi / 2);
        case EaseKind::InOutSine:
            return (1 - math::cos(kPi * t)) / 2;
        case EaseKind::InExpo:
            return math::exp2(10 * t - 10);
        case EaseKind::OutExpo:
            return 1 - math::exp2(-10 * t);
        case EaseKind::InOutExpo:
            return t < 0.5f ? math::exp2(20 * t - 10) / 2 : (2 - math::exp2(10 - 20 * t)) / 2;
        case EaseKind::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case EaseKind::OutCirc:
            return std::sqrt(1 - u * u);
        case EaseKind::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (1 + std::sqrt(1 - 4 * u * u)) / 2;
        case EaseKind::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case EaseKind::OutBack:
            return 1 - (kBack + 1) * u * u * u + kBack * u * u;
        // s runs from 0 to 2 over the whole ease and r from -1 to 0 over the second half. At t =
        // 0.5 both branches give 0.5, whatever the overshoot factor.
        case EaseKind::InOutBack: {
            const float s = 2 * t;
            if (t < 0.5f) return s * s * ((kBackInOut + 1) * s - kBackInOut) / 2;
            const float r = s - 2;
            return (r * r * ((kBackInOut + 1) * r + kBackInOut) + 2) / 2;
        }
        // The offset 10.75 sets the phase so that the last swing ends on target: at t = 1 the
        // sine's argument is -0.75 * 2π/3 = -π/2, and the product of the two minus signs is 1.
        case EaseKind::InElastic:
            return -math::exp2(10 * t - 10) * math::sin((10 * t - 10.75f) * kElastic);
        case EaseKind::OutElastic:
            return math::exp2(-10 * t) * math::sin((10 * t - 0.75f) * kElastic) + 1;
        case EaseKind::InOutElastic:
            return t < 0.5f ? -math::exp2(20 * t - 10) * math::sin((20 * t - 11.125f) * kElasticInOut) / 2
                            : math::exp2(10 - 20 * t) * math::sin((20 * t - 11.125f) * kElasticInOut) / 2 + 1;
        case EaseKind::InBounce:
            return 1 - outBounce(u);
        case EaseKind::OutBounce:
            return outBounce(t);
        // Each half rescales its part of t to 0..1 for outBounce(). For t = 0.25 that is
        // outBounce(0.5) = 0.765625, giving (1 - 0.765625) / 2, about 0.117.
        case EaseKind::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

std::string_view easeName(EaseKind kind) {
    for (const auto& n : kNames)
        if (n.kind == kind) return n.name;
    return "linear";
}

// The match is exact and case-sensitive, by a scan of the table.
EaseKind easeByName(std::string_view name) {
    for (const auto& n : kNames)
        if (n.name == name) return n.kind;
    throw std::out_of_range("no ease named '" + std::string(name) + "'");
}

// Copies the curve once into shared storage, so the caller's object may go away afterwards. kind()
// reports Linear for a curve and does not describe its shape.
Ease::Ease(const EaseCurve& curve) : kind_(EaseKind::Linear), curve_(std::make_shared<EaseCurve>(curve)) {}

// A null pointer here leaves a plain linear ease.
Ease::Ease(std::shared_ptr<const EaseCurve> curve) : kind_(EaseKind::Linear), curve_(std::move(curve)) {}

// The pinning of the ends in ease() does not apply to a curve, which starts and ends at the values
// of its own first and last keys.
float Ease::operator()(float t) const {
    return curve_ ? curve_->evaluate(t) : ease(kind_, t);
}

}  // namespace sl
