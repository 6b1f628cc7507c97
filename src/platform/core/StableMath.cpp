#include "platform/core/StableMath.h"

#include <cmath>
#include <limits>

// Built with -ffp-contract=off: a fused multiply-add rounds once where two operations round twice,
// and whether a compiler fuses depends on the machine it builds for.

namespace sl::math {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kThreeQuarterPi = 2.356194490192345;
constexpr double kTwoOverPi = 0.6366197723675814;
// pi/2 in three parts; the first two have 33 significant bits, so k times either is exact for the
// quarter turns k of any angle a game meets (|k| < 2^20).
constexpr double kHalfPi1 = 1.5707963267341256;
constexpr double kHalfPi2 = 6.077100506303966e-11;
constexpr double kHalfPi3 = 2.0222662487959506e-21;
// ln 2 in two parts; the first has 32 significant bits, so k times it is exact for every exponent.
constexpr double kLn2 = 0.6931471805599453;
constexpr double kLn2High = 0.6931471803691238;
constexpr double kLn2Low = 1.9082149292705877e-10;
constexpr double kOverLn2 = 1.4426950408889634;

// Taylor coefficients 1/n!, each folded from the one before by the compiler, exactly as IEEE says.
constexpr double f2 = 1.0 / 2, f3 = f2 / 3, f4 = f3 / 4, f5 = f4 / 5, f6 = f5 / 6, f7 = f6 / 7, f8 = f7 / 8,
                 f9 = f8 / 9, f10 = f9 / 10, f11 = f10 / 11, f12 = f11 / 12, f13 = f12 / 13, f14 = f13 / 14,
                 f15 = f14 / 15, f16 = f15 / 16, f17 = f16 / 17, f18 = f17 / 18;

// sin and cos of r in [-pi/4, pi/4]; the last terms left out are below a double's precision there.
double sinKernel(double r) {
    if (r == 0.0) return r;  // keeps the sign of a zero
    const double z = r * r;
    const double p = -f3 + z * (f5 + z * (-f7 + z * (f9 + z * (-f11 + z * (f13 + z * (-f15 + z * f17))))));
    return r + r * z * p;
}

double cosKernel(double r) {
    const double z = r * r;
    const double p = f4 + z * (-f6 + z * (f8 + z * (-f10 + z * (f12 + z * (-f14 + z * (f16 - z * f18))))));
    return 1.0 - 0.5 * z + z * z * p;
}

// x = r + quadrant * pi/2 with r in about [-pi/4, pi/4].
double reduce(double x, long long& quadrant) {
    if (std::fabs(x) <= kQuarterPi) {
        quadrant = 0;
        return x;
    }
    const double k = std::nearbyint(x * kTwoOverPi);
    quadrant = static_cast<long long>(k);
    return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

// atan of t in [0, 1]: three halvings, atan t = 2 atan(t / (1 + sqrt(1 + t^2))), bring t under
// 0.1, where the series needs nine terms.
double atanUnit(double t) {
    for (int i = 0; i < 3; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double z = t * t;
    const double p =
        1.0 / 3 -
        z * (1.0 / 5 -
             z * (1.0 / 7 - z * (1.0 / 9 - z * (1.0 / 11 - z * (1.0 / 13 - z * (1.0 / 15 - z / 17))))));
    return 8.0 * (t - t * z * p);
}

// e^r for |r| <= ln2 / 2.
double expKernel(double r) {
    const double tail =
        f6 + r * (f7 + r * (f8 + r * (f9 + r * (f10 + r * (f11 + r * (f12 + r * (f13 + r * f14)))))));
    return 1.0 + r * (1.0 + r * (f2 + r * (f3 + r * (f4 + r * (f5 + r * tail)))));
}

}  // namespace

double sin(double x) {
    if (!std::isfinite(x)) return x - x;  // NaN
    long long q = 0;
    const double r = reduce(x, q);
    switch (q & 3) {
        case 0:
            return sinKernel(r);
        case 1:
            return cosKernel(r);
        case 2:
            return -sinKernel(r);
        default:
            return -cosKernel(r);
    }
}

double cos(double x) {
    if (!std::isfinite(x)) return x - x;
    long long q = 0;
    const double r = reduce(x, q);
    switch (q & 3) {
        case 0:
            return cosKernel(r);
        case 1:
            return -sinKernel(r);
        case 2:
            return -cosKernel(r);
        default:
            return sinKernel(r);
    }
}

double tan(double x) {
    if (!std::isfinite(x)) return x - x;
    long long q = 0;
    const double r = reduce(x, q);
    return (q & 1) ? -cosKernel(r) / sinKernel(r) : sinKernel(r) / cosKernel(r);
}

double atan(double x) {
    if (std::isnan(x)) return x;
    const double a = std::fabs(x);
    const double r = a <= 1.0 ? atanUnit(a) : kHalfPi - atanUnit(1.0 / a);
    return std::copysign(r, x);
}

double atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (y == 0.0) return std::copysign(std::signbit(x) ? kPi : 0.0, y);
    if (x == 0.0) return std::copysign(kHalfPi, y);
    if (std::isinf(x)) {
        if (std::isinf(y)) return std::copysign(x > 0 ? kQuarterPi : kThreeQuarterPi, y);
        return std::copysign(x > 0 ? 0.0 : kPi, y);
    }
    if (std::isinf(y)) return std::copysign(kHalfPi, y);
    const double a = atan(std::fabs(y) / std::fabs(x));
    return std::copysign(x > 0 ? a : kPi - a, y);
}

double asin(double x) {
    if (!(std::fabs(x) <= 1.0)) return std::numeric_limits<double>::quiet_NaN();
    return atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double acos(double x) {
    if (!(std::fabs(x) <= 1.0)) return std::numeric_limits<double>::quiet_NaN();
    return atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double exp(double x) {
    if (std::isnan(x)) return x;
    if (x > 710.0) return std::numeric_limits<double>::infinity();
    if (x < -746.0) return 0.0;
    const double k = std::nearbyint(x * kOverLn2);
    const double r = (x - k * kLn2High) - k * kLn2Low;
    return std::ldexp(expKernel(r), static_cast<int>(k));
}

double exp2(double x) {
    if (std::isnan(x)) return x;
    if (x > 1025.0) return std::numeric_limits<double>::infinity();
    if (x < -1076.0) return 0.0;
    const double k = std::nearbyint(x);
    return std::ldexp(expKernel((x - k) * kLn2), static_cast<int>(k));
}

double log(double x) {
    if (std::isnan(x) || x == std::numeric_limits<double>::infinity()) return x;
    if (x < 0.0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0) return -std::numeric_limits<double>::infinity();
    // x = m 2^e with m in [sqrt(1/2), sqrt(2)); log m = 2 atanh s, s = (m - 1) / (m + 1), |s| < 0.172.
    int e = 0;
    double m = std::frexp(x, &e);  // [1/2, 1)
    if (m < 0.7071067811865476) {
        m *= 2.0;
        --e;
    }
    const double s = (m - 1.0) / (m + 1.0), z = s * s;
    const double p =
        1.0 / 3 +
        z * (1.0 / 5 +
             z * (1.0 / 7 +
                  z * (1.0 / 9 +
                       z * (1.0 / 11 +
                            z * (1.0 / 13 + z * (1.0 / 15 + z * (1.0 / 17 + z * (1.0 / 19 + z / 21))))))));
    const double k = static_cast<double>(e);
    return k * kLn2High + (2.0 * (s + s * z * p) + k * kLn2Low);
}

double pow(double x, double y) {
    if (y == 0.0 || x == 1.0) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ay = std::fabs(y);
    const bool integral = std::nearbyint(y) == y;
    const bool odd = integral && ay < 9007199254740992.0 && std::fmod(ay, 2.0) == 1.0;
    if (std::isinf(y)) {
        const double ax = std::fabs(x);
        if (ax == 1.0) return 1.0;
        return (ax > 1.0) == (y > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (x == 0.0 || std::isinf(x)) {
        // Zero and infinity to a power: zero or infinity, keeping the sign for odd whole powers.
        const bool big = (x == 0.0) == (y < 0);
        const double magnitude = big ? std::numeric_limits<double>::infinity() : 0.0;
        return odd && std::signbit(x) ? -magnitude : magnitude;
    }
    if (x < 0.0) {
        if (!integral) return std::numeric_limits<double>::quiet_NaN();
        const double r = exp(y * log(-x));
        return odd ? -r : r;
    }
    return exp(y * log(x));
}

double hypot(double x, double y) {
    if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<double>::infinity();
    return std::sqrt(x * x + y * y);
}

glm::quat angleAxis(float radians, const glm::vec3& axis) {
    const float half = radians * 0.5f;
    const float s = sin(half);
    return glm::quat(cos(half), axis.x * s, axis.y * s, axis.z * s);
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
    glm::quat to = b;
    float cosine = glm::dot(a, b);
    // The shorter way round.
    if (cosine < 0.0f) {
        to = -b;
        cosine = -cosine;
    }
    if (cosine > 1.0f - std::numeric_limits<float>::epsilon()) {
        return glm::quat(a.w + t * (to.w - a.w), a.x + t * (to.x - a.x), a.y + t * (to.y - a.y),
                         a.z + t * (to.z - a.z));
    }
    const float angle = acos(cosine);
    const float sa = sin((1.0f - t) * angle), sb = sin(t * angle), s = sin(angle);
    return glm::quat((sa * a.w + sb * to.w) / s, (sa * a.x + sb * to.x) / s, (sa * a.y + sb * to.y) / s,
                     (sa * a.z + sb * to.z) / s);
}

}  // namespace sl::math
