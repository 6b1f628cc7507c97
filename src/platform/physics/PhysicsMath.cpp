// The simulation's own arithmetic calls the C library for sinf, cosf, powf, ... (turning a spinning
// body each step, damping its speed). The desktop's C library and the web edition's round those
// differently in the last bit now and then, and over a few minutes of play such a bit moved a
// landing by a frame. Defined here, in the program, these come before the C library's on both
// editions (a program's own definitions take precedence over a shared or archived C library's), so
// the simulation, and anything else in the program that calls them, computes with the game's own
// functions (StableMath.h), the same bits everywhere.
//
// No header that declares the C library's versions is included: these are the definitions.
namespace sl::math {
double sin(double x);
double cos(double x);
double atan2(double y, double x);
double asin(double x);
double acos(double x);
double pow(double x, double y);
}  // namespace sl::math

namespace {
float narrow(double x) {
    return static_cast<float>(x);
}
}  // namespace

extern "C" {
float sinf(float x) {
    return narrow(sl::math::sin(x));
}
float cosf(float x) {
    return narrow(sl::math::cos(x));
}
float atan2f(float y, float x) {
    return narrow(sl::math::atan2(y, x));
}
float asinf(float x) {
    return narrow(sl::math::asin(x));
}
float acosf(float x) {
    return narrow(sl::math::acos(x));
}
float powf(float x, float y) {
    return narrow(sl::math::pow(x, y));
}
}
