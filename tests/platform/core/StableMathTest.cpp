// The game's own elementary functions against the C library's long double ones, which are far more
// precise than what is checked here, and the special values the C library answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/StableMath.h"

namespace m = sl::math;

namespace {

// Measures a set of elementary functions against references of higher precision, then checks the
// edge cases one by one. A table pairs each function with its long double counterpart and a range,
// and one loop samples them all, counting the error in units in the last place for doubles and the
// mismatches after rounding to float. The other tests fix exact answers for zeros, infinities, NaN
// and domain errors, with the C library as the judge for powers. The quaternion helpers are
// compared with glm component by component.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Function {
    std::string name;
    std::function<double(double)> ours;
    std::function<long double(long double)> reference;
    double from, to;
    // The largest error, in units in the last place, must stay below this; an entry may set a
    // wider limit of its own.
    double maxUlps = 8;
};

// The ranges stay where the results are finite: tan stops at 1.5, short of pi/2, and exp at 700,
// below the overflow near 709.8. The power of 0.37 has a wider limit because the double 0.37 and
// the long double 0.37L are different numbers, and an exponent of up to 30 multiplies their
// relative difference.
std::vector<Function> functions() {
    return {
        {"sin", [](double x) { return m::sin(x); }, [](long double x) { return sinl(x); }, -200, 200},
        {"cos", [](double x) { return m::cos(x); }, [](long double x) { return cosl(x); }, -200, 200},
        {"tan", [](double x) { return m::tan(x); }, [](long double x) { return tanl(x); }, -1.5, 1.5},
        {"atan", [](double x) { return m::atan(x); }, [](long double x) { return atanl(x); }, -50, 50},
        {"asin", [](double x) { return m::asin(x); }, [](long double x) { return asinl(x); }, -1, 1},
        {"acos", [](double x) { return m::acos(x); }, [](long double x) { return acosl(x); }, -1, 1},
        {"exp", [](double x) { return m::exp(x); }, [](long double x) { return expl(x); }, -700, 700},
        {"log", [](double x) { return m::log(x); }, [](long double x) { return logl(x); }, 1e-6, 1e6},
        {"pow 0.37", [](double x) { return m::pow(0.37, x); }, [](long double x) { return powl(0.37L, x); },
         -30, 30, 64},
        {"pow to 1/60", [](double x) { return m::pow(x, 1.0 / 60); },
         [](long double x) { return powl(x, 1.0L / 60); }, 0, 5},
        {"exp2", [](double x) { return m::exp2(x); }, [](long double x) { return exp2l(x); }, -1000, 1000},
    };
}

// Units in the last place of a double between ours and the reference.
double ulps(double ours, long double reference) {
    const double want = static_cast<double>(reference);
    // A zero has no useful relative error, so only an exact zero passes; anything else counts as
    // infinitely wrong and exceeds every limit.
    if (want == 0) return ours == 0 ? 0 : kInf;
    // The difference is taken in long double, so it isn't rounded away, and then divided by the
    // gap to the next double. Near 1.0 that gap is 2^-52, so an error of 2^-53 counts as 0.5.
    return static_cast<double>(std::fabs(static_cast<long double>(ours) - reference)) /
           (std::nextafter(std::fabs(want), kInf) - std::fabs(want));
}

}  // namespace

TEST(StableMath, CloseToExactAcrossTheRange) {
    for (const Function& f : functions()) {
        double worst = 0, worstAt = 0;
        int floatsOff = 0;
        const int n = 20001;
        for (int i = 0; i < n; ++i) {
            // An irregular grid, so no point falls on a round number by design.
            const double x = f.from + (f.to - f.from) * (i + 0.318309886) / n;
            const double error = ulps(f.ours(x), f.reference(x));
            if (error > worst) worst = error, worstAt = x;
            // The float form: the exactly rounded float nearly always, never more than one float off.
            const float fx = static_cast<float>(x);
            const float got = static_cast<float>(f.ours(fx));
            // The reference gets the rounded argument too; with x instead, the rounding of the
            // input would show up as an error of the function.
            const float want = static_cast<float>(f.reference(fx));
            if (got != want) {
                ++floatsOff;
                EXPECT_TRUE(got == std::nextafter(want, kInf) || got == std::nextafter(want, -kInf))
                    << f.name << "(" << fx << ") = " << got << ", want " << want;
            }
        }
        EXPECT_LT(worst, f.maxUlps) << f.name << " at " << worstAt;
        // Integer division makes the limit 20, so at most 19 of the 20001 samples may round to a
        // different float.
        EXPECT_LT(floatsOff, n / 1000) << f.name;
    }
}

TEST(StableMath, SmallAndLargeArguments) {
    // Tiny angles keep their relative precision; quarter turns come out where they belong.
    EXPECT_EQ(m::sin(1e-300), 1e-300);
    EXPECT_EQ(m::cos(1e-300), 1.0);
    EXPECT_EQ(m::sin(-0.0), 0.0);
    // -0.0 and 0.0 compare equal, so the line above can't see a lost sign.
    EXPECT_TRUE(std::signbit(m::sin(-0.0)));
    EXPECT_NEAR(m::sin(1e6), static_cast<double>(sinl(1e6L)), 1e-9);
    EXPECT_NEAR(m::cos(1e6), static_cast<double>(cosl(1e6L)), 1e-9);
    EXPECT_EQ(m::atan(1e300), 1.5707963267948966);
    EXPECT_EQ(m::exp(0.0), 1.0);
    EXPECT_EQ(m::exp2(10.0), 1024.0);
    // 2^-1074 is the smallest subnormal double; scaling that stops at the normal range would give
    // zero here.
    EXPECT_EQ(m::exp2(-1074.0), std::numeric_limits<double>::denorm_min());
    // The exact result lies below half the smallest subnormal, so it rounds to zero; at +800 it
    // lies beyond the largest double and becomes infinity.
    EXPECT_EQ(m::exp(-800.0), 0.0);
    EXPECT_EQ(m::exp(800.0), kInf);
    EXPECT_EQ(m::hypot(3.0, -4.0), 5.0);
    // An infinite side makes the length infinite whatever the other is, so infinity wins over NaN.
    EXPECT_EQ(m::hypot(kNaN, kInf), kInf);
}

TEST(StableMath, Atan2QuadrantsZerosAndInfinities) {
    const double pi = 3.141592653589793;
    struct Case {
        double y, x, want;
    };
    // The sign of a zero y picks the side of the negative x axis: (0.0, -1) gives pi and (-0.0,
    // -1) gives -pi.
    const Case cases[] = {
        {1, 1, pi / 4},       {1, -1, 3 * pi / 4},       {-1, -1, -3 * pi / 4}, {-1, 1, -pi / 4},
        {0.0, 1, 0.0},        {-0.0, 1, -0.0},           {0.0, -1, pi},         {-0.0, -1, -pi},
        {0.0, -0.0, pi},      {-0.0, 0.0, -0.0},         {1, 0.0, pi / 2},      {-1, -0.0, -pi / 2},
        {kInf, kInf, pi / 4}, {kInf, -kInf, 3 * pi / 4}, {-kInf, 5, -pi / 2},   {5, -kInf, pi},
        {-5, kInf, -0.0},
    };
    for (const Case& c : cases) {
        const double got = m::atan2(c.y, c.x);
        EXPECT_EQ(got, c.want) << "atan2(" << c.y << ", " << c.x << ")";
        EXPECT_EQ(std::signbit(got), std::signbit(c.want)) << "atan2(" << c.y << ", " << c.x << ")";
        // Exact equality with the library as well guards against a wrong entry in the table.
        EXPECT_EQ(got, std::atan2(c.y, c.x)) << "atan2(" << c.y << ", " << c.x << ")";
    }
    for (double bad : {kNaN, kInf, -kInf}) {
        EXPECT_TRUE(std::isnan(m::sin(bad)));
        EXPECT_TRUE(std::isnan(m::cos(bad)));
    }
    for (double bad : {kNaN, 1.0000001, -2.0}) {
        EXPECT_TRUE(std::isnan(m::asin(bad)));
        EXPECT_TRUE(std::isnan(m::acos(bad)));
    }
    EXPECT_EQ(m::acos(1.0), 0.0);
    EXPECT_EQ(m::acos(-1.0), pi);
    EXPECT_TRUE(std::isnan(m::atan2(kNaN, 1.0)));
    EXPECT_TRUE(std::isnan(m::exp(kNaN)));
}

TEST(StableMath, LogAndPowerSpecialValues) {
    EXPECT_EQ(m::log(1.0), 0.0);
    EXPECT_EQ(m::log(0.0), -kInf);
    EXPECT_TRUE(std::isnan(m::log(-1.0)));
    EXPECT_EQ(m::log(kInf), kInf);
    struct Case {
        double x, y;
    };
    // Each as the C library answers it.
    const Case cases[] = {
        {2, 10},     {2, -1},     {-2, 3},     {-2, 2},      {-2, 0.5},  {0.0, 3},   {-0.0, 3},
        {-0.0, 2},   {0.0, -1},   {-0.0, -1},  {-0.0, -2},   {kInf, 2},  {kInf, -2}, {-kInf, 3},
        {-kInf, -3}, {0.5, kInf}, {2, kInf},   {0.5, -kInf}, {-1, kInf}, {1, kNaN},  {kNaN, 0},
        {kNaN, 1},   {9, 0.5},    {1e-300, 2}, {1e300, 2},
    };
    for (const Case& c : cases) {
        // The table holds only arguments; the expected value comes from the library at run time.
        const double got = m::pow(c.x, c.y), want = std::pow(c.x, c.y);
        // NaN is unequal to itself, so it needs its own branch, and its sign is not compared.
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << "pow(" << c.x << ", " << c.y << ")";
            continue;
        }
        // Dividing makes the tolerance relative, which suits results of any size. Zeros and
        // infinities can't be divided this way and must match exactly: 1e-300 squared underflows
        // to 0, and 1e300 squared overflows to infinity.
        if (std::isfinite(want) && want != 0)
            EXPECT_NEAR(got / want, 1.0, 1e-15) << "pow(" << c.x << ", " << c.y << ")";
        else
            EXPECT_EQ(got, want) << "pow(" << c.x << ", " << c.y << ")";
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << "pow(" << c.x << ", " << c.y << ")";
    }
}

TEST(StableMath, TurnsAndBlendsMatchGlm) {
    // The axis is normalized because the formula gives a unit quaternion only for a unit axis.
    const glm::vec3 axis = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
    for (float angle : {0.0f, 0.1f, 1.0f, 3.14159265f, -2.5f, 7.0f}) {
        const glm::quat ours = m::angleAxis(angle, axis), theirs = glm::angleAxis(angle, axis);
        // A quaternion and its negative are the same rotation, but comparing components also
        // demands the same sign as glm's.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(ours[i], theirs[i], 1e-6f) << angle;
    }
    const glm::quat a = glm::angleAxis(0.4f, axis), b = glm::angleAxis(2.9f, glm::vec3(0, 0, 1));
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        const glm::quat ours = m::slerp(a, b, t), theirs = glm::slerp(a, b, t);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(ours[i], theirs[i], 1e-6f) << t;
    }
    // The far way round is taken the short way, and equal turns blend without dividing by zero.
    const glm::quat ours = m::slerp(a, -a, 0.5f);
    // The absolute value accepts either sign of the result; a dot product of size 1 means the same
    // rotation.
    EXPECT_NEAR(std::fabs(glm::dot(ours, a)), 1.0f, 1e-6f);
    const glm::quat same = m::slerp(a, a, 0.3f);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(same[i], a[i]);
}
