// The elementary functions the game's world is computed with, giving the same bits on every build.
//
// The C library's sin, cos, atan2, exp, ... are not exactly rounded, and each C library rounds its
// own way: the desktop and the web edition disagree in the last bit now and then, and a run of
// several minutes grows that bit into a jump landing a frame later. These are built from the basic
// operations alone (+ - * / and the square root, which every IEEE machine rounds the same), in
// double precision, with no fused multiply-add, so a run gives the same report on every edition.
// Accuracy: a few units in the last place of a double (pow: a few more per unit of |y log x|,
// as it is exp(y log x)); the float forms are the double results
// rounded once, which is as good as the C library's and better than a float game needs.
//
// Game code that moves the world uses these, not std:: or glm's trigonometry (glm's angleAxis and
// slerp have stand-ins here). Drawing and sound, which only show and play, may use either.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sl::math {

double sin(double x);
double cos(double x);
double tan(double x);
double atan(double x);
// The angle of (x, y) in (-pi, pi], with the C library's answers for zeros and infinities.
double atan2(double y, double x);
double asin(double x);  // NaN outside [-1, 1]
double acos(double x);  // NaN outside [-1, 1]
double exp(double x);
double exp2(double x);
double log(double x);  // NaN below 0, -infinity at 0
// x to the power y, with the C library's answers for zeros, infinities and negative bases.
double pow(double x, double y);
double hypot(double x, double y);

inline float sin(float x) { return static_cast<float>(sin(static_cast<double>(x))); }
inline float cos(float x) { return static_cast<float>(cos(static_cast<double>(x))); }
inline float tan(float x) { return static_cast<float>(tan(static_cast<double>(x))); }
inline float atan(float x) { return static_cast<float>(atan(static_cast<double>(x))); }
inline float atan2(float y, float x) {
    return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float asin(float x) { return static_cast<float>(asin(static_cast<double>(x))); }
inline float acos(float x) { return static_cast<float>(acos(static_cast<double>(x))); }
inline float exp(float x) { return static_cast<float>(exp(static_cast<double>(x))); }
inline float exp2(float x) { return static_cast<float>(exp2(static_cast<double>(x))); }
inline float log(float x) { return static_cast<float>(log(static_cast<double>(x))); }
inline float pow(float x, float y) {
    return static_cast<float>(pow(static_cast<double>(x), static_cast<double>(y)));
}
inline float hypot(float x, float y) {
    return static_cast<float>(hypot(static_cast<double>(x), static_cast<double>(y)));
}

// A turn of `radians` about the unit `axis`.
glm::quat angleAxis(float radians, const glm::vec3& axis);
// The shortest-arc blend from a (t = 0) to b (t = 1); a straight blend when they are nearly equal.
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);

}  // namespace sl::math
