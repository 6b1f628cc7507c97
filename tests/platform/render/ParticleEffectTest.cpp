// Particle effects: playing, stopping, duration and loops, bursts, colour and size over life, and
// a simulation that gives the same particles for the same seed.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/ParticleEffect.h"

using namespace sl;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The effect is created from the scene in its initialiser, so the scene must stay declared first.
struct World {
    Scene scene;
    ParticleEffect& effect = scene.createObject("Effect").add<ParticleEffect>();
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest whole frame. 0.5 s is 30 frames, and a quotient a hair
        // under 30 would otherwise be cut to 29.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) scene.frame(kFrame);
    }
};

}  // namespace

TEST(ParticleEffect, PlaysForItsDurationOrLoopsAndStopsOnRequest) {
    struct Case {
        const char* name;
        bool loop;
        double runFor;
        bool stopFirst;
        bool playingAfter;
    };
    const Case cases[] = {
        {"one-shot, before its end", false, 0.5, false, true},
        {"one-shot, past its end", false, 1.2, false, false},
        {"looping, several cycles in", true, 3.5, false, true},
        {"stopped", true, 0.5, true, false},
    };
    for (const Case& c : cases) {
        World w;
        w.effect.duration = 1.0f;
        w.effect.loop = c.loop;
        EXPECT_FALSE(w.effect.isPlaying()) << c.name << ": nothing plays unasked";
        w.effect.play();
        // Stopped before any frame has run, so this case also shows that later frames do not
        // restart a looping effect.
        if (c.stopFirst) w.effect.stop();
        w.seconds(c.runFor);
        EXPECT_EQ(w.effect.isPlaying(), c.playingAfter) << c.name;
        if (c.playingAfter) {
            // Play time runs on across loops instead of wrapping: the looping case expects 3.5 s
            // although a cycle lasts 1 s.
            EXPECT_NEAR(w.effect.playTime(), c.runFor, 1e-3) << c.name;
        }
    }
}

TEST(ParticleEffect, BurstsFireOncePerCycleAndParticlesOutliveTheStop) {
    World w;
    w.effect.duration = 1.0f;
    w.effect.loop = true;
    w.effect.config.bursts = {{0.0f, 12}, {0.5f, 5}};
    // Equal bounds take the chance out of the lifetime, so the counts below can be exact.
    w.effect.config.lifetimeMin = w.effect.config.lifetimeMax = 0.3f;
    w.effect.play();
    w.seconds(0.1);
    EXPECT_EQ(w.effect.particles().size(), 12u);
    w.seconds(0.5);  // 0.6 s: the first burst died, the second is out
    EXPECT_EQ(w.effect.particles().size(), 5u);
    w.seconds(0.5);  // 1.1 s: the next cycle's first burst
    // The second burst, born at 0.5 s, was gone by 0.8 s, so these 12 were born at 1.0 s.
    EXPECT_EQ(w.effect.particles().size(), 12u);

    w.effect.stop();
    w.seconds(0.1);
    EXPECT_EQ(w.effect.particles().size(), 12u) << "stopping ends the emission, not the particles";
    EXPECT_TRUE(w.effect.isAlive());
    // That makes 1.5 s in all, past the 1.3 s at which the last burst expires. The effect counts
    // as alive until then, though it stopped playing at 1.1 s.
    w.seconds(0.3);
    EXPECT_TRUE(w.effect.particles().empty());
    EXPECT_FALSE(w.effect.isAlive());
}

TEST(ParticleEffect, EmissionRateAndTheCapOnParticles) {
    World w;
    w.effect.duration = 10.0f;
    w.effect.config.bursts.clear();
    w.effect.config.emissionRate = 30.0f;
    // Longer than the two seconds simulated, so no particle dies and the count shows emission
    // alone.
    w.effect.config.lifetimeMin = w.effect.config.lifetimeMax = 5.0f;
    w.effect.play();
    w.seconds(1.0);
    // At 60 frames a second each frame owes half a particle, so the total may be one off from
    // rounding.
    EXPECT_NEAR(static_cast<double>(w.effect.particles().size()), 30.0, 1.0);
    // Lowered while playing: the next second would bring the count to about 60, but it must halt
    // at 40.
    w.effect.config.maxParticles = 40;
    w.seconds(1.0);
    EXPECT_EQ(w.effect.particles().size(), 40u);
}

TEST(ParticleEffect, ColourAndSizeFollowTheirCurvesOverLife) {
    ParticleConfig config;
    config.startColorA = config.startColorB = glm::vec4(1.0f, 0.5f, 0.2f, 1.0f);
    ColorGradient fade;
    fade.setKeys({{0.0f, glm::vec3(1.0f)}, {1.0f, glm::vec3(0.0f, 1.0f, 1.0f)}},
                 {{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    config.colorOverLife = fade;
    config.sizeOverLife = FloatCurve(1.0f, 3.0f);
    Particle p;
    p.startColor = config.startColorA;
    p.size = 0.5f;
    p.lifetime = 2.0f;
    struct Step {
        float age;
        glm::vec4 color;
        float size;
    };
    // Worked through for age 1.5 of 2, which is 0.75 of the life: red is 1 x 0.25, alpha lies
    // halfway between its keys at 0.5 and 1, and size is 0.5 x 2.5 = 1.25.
    const Step steps[] = {
        {0.0f, {1.0f, 0.5f, 0.2f, 1.0f}, 0.5f},
        {1.0f, {0.5f, 0.5f, 0.2f, 1.0f}, 1.0f},
        {1.5f, {0.25f, 0.5f, 0.2f, 0.5f}, 1.25f},
        {2.0f, {0.0f, 0.5f, 0.2f, 0.0f}, 1.5f},
    };
    for (const Step& s : steps) {
        p.age = s.age;
        const glm::vec4 c = ParticleSimulation::colorOf(config, p);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c[i], s.color[i], 1e-5f) << "age " << s.age << " channel " << i;
        EXPECT_NEAR(ParticleSimulation::sizeOf(config, p), s.size, 1e-5f) << "age " << s.age;
    }
}

TEST(ParticleEffect, SameSeedSameParticlesAndGravityPullsThemDown) {
    auto run = [](std::uint32_t seed) {
        World w;
        w.effect.config.seed = seed;
        w.effect.config.gravity = 1.0f;
        w.effect.config.coneAngle = 30.0f;
        w.effect.owner().setEulerAngles({-90, 0, 0});  // emitting straight up
        w.effect.play();
        w.seconds(0.5);
        // The lambda returns a copy, so the particles outlive the World destroyed here.
        return w.effect.particles();
    };
    const auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), 20u);
    ASSERT_EQ(a.size(), b.size());
    // Compared without tolerance: the same seed and frame steps must repeat the run exactly.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(a[0].position, c[0].position);
    for (const Particle& p : a) {
        EXPECT_GT(p.position.y, 0.0f) << "launched upwards";
        EXPECT_LT(p.velocity.y, 5.0f) << "and slowed by the pull";
    }
}

TEST(ParticleEffect, PlaysOnActivationWhenAskedAndClearsOnDeactivation) {
    World w;
    // Set when the object is already active, so it takes the off and on below to trigger it.
    // Playing must then begin at once, before any frame runs.
    w.effect.playOnActivate = true;
    w.effect.owner().setOwnActive(false);
    w.effect.owner().setOwnActive(true);
    EXPECT_TRUE(w.effect.isPlaying());
    w.seconds(0.1);
    EXPECT_FALSE(w.effect.particles().empty());
    // Unlike stop(), which lets living particles finish, deactivation removes them immediately.
    w.effect.owner().setOwnActive(false);
    EXPECT_FALSE(w.effect.isPlaying());
    EXPECT_TRUE(w.effect.particles().empty()) << "a pooled effect put away shows nothing next time";
}
