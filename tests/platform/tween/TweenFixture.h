// A scene with a tween engine, stepped at fixed frames.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

namespace sl::testing {

class TweenFixture : public ::testing::Test {
  protected:
    Scene scene;
    TweenEngine& engine = scene.addService<TweenEngine>(scene.clock());

    // Frames of `step` seconds until the game clock has moved on by `seconds`.
    void run(double seconds, double step = 0.25) {
        const double end = scene.clock().time() + seconds - 1e-9;
        while (scene.clock().time() < end) scene.frame(step);
    }
};

// A quaternion as a vec4 whose largest component is positive, so q and -q (the same
// orientation) compare equal.
inline glm::vec4 orientation(const glm::quat& q) {
    glm::vec4 v(q.x, q.y, q.z, q.w);
    int largest = 0;
    for (int i = 1; i < 4; ++i)
        if (std::abs(v[i]) > std::abs(v[largest])) largest = i;
    return v[largest] < 0 ? -v : v;
}

inline ::testing::AssertionResult near(const glm::vec4& actual, const glm::vec4& expected,
                                       float tolerance = 1e-4f) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                   << ") is not (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
                   << expected.w << ")";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult near(const glm::vec3& actual, const glm::vec3& expected,
                                       float tolerance = 1e-4f) {
    return near(glm::vec4(actual, 0), glm::vec4(expected, 0), tolerance);
}

}  // namespace sl::testing
