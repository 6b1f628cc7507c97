// Eases as pure functions, and authored curves.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/tween/Ease.h"
#include "platform/tween/EaseCurve.h"

using namespace sl;

namespace {

TEST(Ease, EveryEaseAtStartMiddleAndEnd) {
    struct Case {
        EaseKind kind;
        float half;  // the value at 0.5, worked out by hand from the ease's formula
    };
    const Case cases[] = {
        {EaseKind::Linear, 0.5f},
        {EaseKind::InQuad, 0.25f},
        {EaseKind::OutQuad, 0.75f},
        {EaseKind::InOutQuad, 0.5f},
        {EaseKind::InCubic, 0.125f},
        {EaseKind::OutCubic, 0.875f},
        {EaseKind::InOutCubic, 0.5f},
        {EaseKind::InQuart, 0.0625f},
        {EaseKind::OutQuart, 0.9375f},
        {EaseKind::InOutQuart, 0.5f},
        {EaseKind::InSine, 1 - std::sqrt(0.5f)},
        {EaseKind::OutSine, std::sqrt(0.5f)},
        {EaseKind::InOutSine, 0.5f},
        {EaseKind::InExpo, 0.03125f},
        {EaseKind::OutExpo, 0.96875f},
        {EaseKind::InOutExpo, 0.5f},
        {EaseKind::InCirc, 1 - std::sqrt(0.75f)},
        {EaseKind::OutCirc, std::sqrt(0.75f)},
        {EaseKind::InOutCirc, 0.5f},
        // 2.70158 / 8 − 1.70158 / 4, and its mirror
        {EaseKind::InBack, -0.0876975f},
        {EaseKind::OutBack, 1.0876975f},
        {EaseKind::InOutBack, 0.5f},
        // −2^−5 · sin(−5.75 · 2π/3) = −1/64, and its mirror
        {EaseKind::InElastic, -0.015625f},
        {EaseKind::OutElastic, 1.015625f},
        {EaseKind::InOutElastic, 0.5f},
        // 7.5625 · (0.5 − 1.5/2.75)² + 0.75 = 0.765625, and its mirror
        {EaseKind::InBounce, 0.234375f},
        {EaseKind::OutBounce, 0.765625f},
        {EaseKind::InOutBounce, 0.5f},
    };
    ASSERT_EQ(std::size(cases), kEaseKinds.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.kind)));
        EXPECT_EQ(ease(c.kind, 0.0f), 0.0f);
        EXPECT_NEAR(ease(c.kind, 0.5f), c.half, 1e-5f);
        EXPECT_EQ(ease(c.kind, 1.0f), 1.0f);
    }
}

// Between the pinned points: an out-ease mirrors its in-ease, an in-out ease is symmetric about
// the middle and, where it shares its constants, is the in-ease squeezed into the first half.
TEST(Ease, FamiliesMirrorEachOther) {
    struct Family {
        EaseKind in, out, inOut;
        bool sharesConstants;
    };
    const Family families[] = {
        {EaseKind::InQuad, EaseKind::OutQuad, EaseKind::InOutQuad, true},
        {EaseKind::InCubic, EaseKind::OutCubic, EaseKind::InOutCubic, true},
        {EaseKind::InQuart, EaseKind::OutQuart, EaseKind::InOutQuart, true},
        {EaseKind::InSine, EaseKind::OutSine, EaseKind::InOutSine, true},
        {EaseKind::InExpo, EaseKind::OutExpo, EaseKind::InOutExpo, true},
        {EaseKind::InCirc, EaseKind::OutCirc, EaseKind::InOutCirc, true},
        {EaseKind::InBack, EaseKind::OutBack, EaseKind::InOutBack, false},
        {EaseKind::InElastic, EaseKind::OutElastic, EaseKind::InOutElastic, false},
        {EaseKind::InBounce, EaseKind::OutBounce, EaseKind::InOutBounce, true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(std::string(easeName(f.in)));
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            EXPECT_NEAR(ease(f.out, t), 1 - ease(f.in, 1 - t), 1e-5f) << t;
            EXPECT_NEAR(ease(f.inOut, t) + ease(f.inOut, 1 - t), 1.0f, 1e-5f) << t;
            if (f.sharesConstants && t < 0.5f) {
                EXPECT_NEAR(ease(f.inOut, t), ease(f.in, 2 * t) / 2, 1e-5f) << t;
            }
        }
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreMissingKeys) {
    for (EaseKind k : kEaseKinds) EXPECT_EQ(easeByName(easeName(k)), k);
    EXPECT_EQ(easeByName("outQuad"), EaseKind::OutQuad);
    try {
        easeByName("outQuadratic");
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("outQuadratic"), std::string::npos);
    }
}

TEST(Ease, DefaultIsOutQuadratic) {
    EXPECT_FLOAT_EQ(Ease()(0.5f), 0.75f);
}

TEST(EaseCurve, PassesThroughItsKeysWithoutOvershoot) {
    const EaseCurve curve{{0, 0}, {0.5f, 0.8f}, {0.6f, 0.85f}, {1, 1}};
    for (const CurveKey& k : curve.keys()) EXPECT_FLOAT_EQ(curve.evaluate(k.t), k.value);
    // Monotone keys give a monotone curve that stays within each pair of neighbouring keys.
    float last = 0;
    for (int i = 1; i <= 200; ++i) {
        const float t = i / 200.0f;
        const float v = curve.evaluate(t);
        EXPECT_GE(v + 1e-6f, last) << t;
        if (t > 0.5f && t < 0.6f) {
            EXPECT_TRUE(v >= 0.8f - 1e-6f && v <= 0.85f + 1e-6f) << t;
        }
        last = v;
    }
    // Outside its keys it holds the end values; as an ease it shapes tweens like a named one.
    EXPECT_EQ(curve.evaluate(-1), 0.0f);
    EXPECT_EQ(curve.evaluate(2), 1.0f);
    EXPECT_FLOAT_EQ(Ease(curve)(0.5f), 0.8f);
    // Two keys are a straight line.
    EXPECT_FLOAT_EQ(EaseCurve({{0, 0}, {1, 1}}).evaluate(0.3f), 0.3f);
}

TEST(EaseCurve, RejectsTooFewOrUnorderedKeys) {
    EXPECT_THROW(EaseCurve({{0, 0}}), std::invalid_argument);
    EXPECT_THROW(EaseCurve({{0, 0}, {0.5f, 0.5f}, {0.5f, 0.7f}, {1, 1}}), std::invalid_argument);
}

}  // namespace
