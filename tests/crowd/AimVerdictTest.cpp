// The aim's verdict colours read apart for players who tell red from green poorly: the landing and
// the water colours stay at least ΔE 40 apart (CIE 1976 L*a*b*) under a full deuteranopia and
// protanopia, simulated with Machado, Oliveira and Fernandes' (2009) matrices on linear RGB.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "crowd/AimVerdict.h"

namespace {

glm::vec3 linear(const glm::vec3& srgb) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = srgb[i] <= 0.04045f ? srgb[i] / 12.92f : std::pow((srgb[i] + 0.055f) / 1.055f, 2.4f);
    return out;
}

glm::vec3 lab(const glm::vec3& linearRgb) {
    // sRGB primaries, D65 white; glm matrices are column-major.
    const glm::mat3 toXyz = glm::transpose(
        glm::mat3(0.4124f, 0.3576f, 0.1805f, 0.2126f, 0.7152f, 0.0722f, 0.0193f, 0.1192f, 0.9505f));
    const glm::vec3 xyz = toXyz * linearRgb / glm::vec3(0.95047f, 1.0f, 1.08883f);
    auto f = [](float t) {
        constexpr float d = 6.0f / 29.0f;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0f / 29.0f;
    };
    const glm::vec3 F(f(xyz.x), f(xyz.y), f(xyz.z));
    return {116 * F.y - 16, 500 * (F.x - F.y), 200 * (F.y - F.z)};
}

// Severity 1 of each deficiency, rows as published.
const glm::mat3 kDeuteranopia = glm::transpose(glm::mat3(
    0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f, 0.968881f));
const glm::mat3 kProtanopia = glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f,
                                                       0.099216f, -0.003882f, -0.048116f, 1.051998f));

float deltaE(const glm::vec3& a, const glm::vec3& b, const glm::mat3& vision) {
    auto seen = [&](const glm::vec3& c) {
        return glm::clamp(vision * linear(c), glm::vec3(0.0f), glm::vec3(1.0f));
    };
    return glm::distance(lab(seen(a)), lab(seen(b)));
}

TEST(AimVerdictColours, TheLandingAndTheWaterStayApartForColourBlindPlayers) {
    // The colours the aim had before, as a check of the simulation: the figures measured then.
    const glm::vec3 oldGreen(0.35f, 1.0f, 0.45f), oldRed(1.0f, 0.3f, 0.25f);
    EXPECT_NEAR(deltaE(oldGreen, oldRed, glm::mat3(1.0f)), 140.2f, 0.5f);
    EXPECT_NEAR(deltaE(oldGreen, oldRed, kDeuteranopia), 23.5f, 0.5f);

    const sl::AimVerdictLook look;
    struct Case {
        const char* vision;
        glm::mat3 matrix;
    };
    for (const Case& c : {Case{"normal", glm::mat3(1.0f)}, Case{"deuteranopia", kDeuteranopia},
                          Case{"protanopia", kProtanopia}}) {
        SCOPED_TRACE(c.vision);
        EXPECT_GE(deltaE(look.landsColour, look.waterColour, c.matrix), 40.0f);
        // The grey of a cancel is told from both as well.
        EXPECT_GE(deltaE(look.cancelColour, look.waterColour, c.matrix), 20.0f);
        EXPECT_GE(deltaE(look.cancelColour, look.landsColour, c.matrix), 20.0f);
    }
}

}  // namespace
