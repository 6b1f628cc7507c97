// The simulation library computes its sines, cosines, ... with the game's own maths (StableMath.h).
//
// Bullet calls the C library for sinf, cosf, atan2f, asinf, acosf and powf (turning a spinning body
// each step, damping its speed, limiting a joint). The desktop's C library and the web edition's
// round those differently in the last bit now and then, and over a few minutes of play such a bit
// moves a landing by a frame. The compiler forces this header in front of every source of Bullet
// (scripts/build-desktop-deps and scripts/build-web-deps build it from Debian's source package) and
// of every source of ours that includes Bullet's headers (their inline functions call the same
// names), and it turns those six names into the functions below. So the simulation computes the
// same bits on every edition, while the rest of the process (SDL, the GL driver, the C++ library)
// keeps the C library's own functions.
//
// The C library's headers come first, so that their declarations of sinf, ... are made under the
// real names before the names are mapped; including them again later changes nothing. The other
// functions Bullet calls (sqrtf, fabsf, fmodf) are exactly rounded everywhere.
#pragma once

#ifdef __cplusplus
#include <math.h>
#include <cmath>

namespace sl::math {
double sin(double x);
double cos(double x);
double atan2(double y, double x);
double asin(double x);
double acos(double x);
double pow(double x, double y);
}  // namespace sl::math

namespace sl::physics {

// The float forms are the double results rounded once, as StableMath.h's own float forms are.
inline float simulationSin(float x) {
    return static_cast<float>(math::sin(static_cast<double>(x)));
}
inline float simulationCos(float x) {
    return static_cast<float>(math::cos(static_cast<double>(x)));
}
inline float simulationAtan2(float y, float x) {
    return static_cast<float>(math::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float simulationAsin(float x) {
    return static_cast<float>(math::asin(static_cast<double>(x)));
}
inline float simulationAcos(float x) {
    return static_cast<float>(math::acos(static_cast<double>(x)));
}
inline float simulationPow(float x, float y) {
    return static_cast<float>(math::pow(static_cast<double>(x), static_cast<double>(y)));
}

}  // namespace sl::physics

#define sinf ::sl::physics::simulationSin
#define cosf ::sl::physics::simulationCos
#define atan2f ::sl::physics::simulationAtan2
#define asinf ::sl::physics::simulationAsin
#define acosf ::sl::physics::simulationAcos
#define powf ::sl::physics::simulationPow
#endif
