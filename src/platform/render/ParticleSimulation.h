// What a particle effect emits and how its particles move, fade and grow: the configuration and a
// deterministic simulation on the CPU (the same steps and seed always give the same particles).
// The effect component runs it; the renderer draws the particles as camera-facing sprites.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/ColorGradient.h"
#include "platform/render/FloatCurve.h"

namespace sl {

enum class EmitShape {
    Point,
    // Anywhere inside a sphere of `shapeRadius`, flying outwards.
    Sphere,
    // From a disc of `shapeRadius` across the emitter's +z, flying within `coneAngle` of +z.
    Cone,
};

struct ParticleBurst {
    // Seconds into each cycle of the effect.
    float time = 0.0f;
    int count = 10;
};

struct ParticleConfig {
    // Particles a second while the effect plays, on top of the bursts.
    float emissionRate = 0.0f;
    std::vector<ParticleBurst> bursts{{0.0f, 20}};
    // New particles beyond this many wait until old ones die.
    int maxParticles = 500;

    float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
    float speedMin = 3.0f, speedMax = 5.0f;
    // Width of the sprite in world units at birth.
    float sizeMin = 0.25f, sizeMax = 0.25f;
    // Each particle starts with a colour picked between these two.
    glm::vec4 startColorA{1.0f}, startColorB{1.0f};
    // Multiplies the start colour over the life (0 = birth, 1 = death).
    ColorGradient colorOverLife;
    // Multiplies the start size over the life.
    FloatCurve sizeOverLife;
    // Multiple of the standard downward pull (9.81 units/s²).
    float gravity = 0.0f;
    // Fraction of the speed lost per second.
    float drag = 0.0f;
    // Spin of the sprite, degrees a second, picked between ±spin.
    float spin = 0.0f;

    EmitShape shape = EmitShape::Cone;
    float shapeRadius = 0.1f;
    float coneAngle = 25.0f;  // degrees
    // World-space particles stay where they were born when the emitter moves; local ones move with it.
    bool worldSpace = true;
    // Additive sprites glow (sparks, magic); otherwise they are alpha-blended (smoke, blood).
    bool additive = false;
    std::uint32_t seed = 1;
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.25f;
    float rotation = 0.0f;  // degrees
    float spin = 0.0f;
    glm::vec4 startColor{1.0f};
};

class ParticleSimulation {
  public:
    // Forgets every particle and restarts the random sequence of `seed` (mixed with `round`, so
    // each play of an effect differs but is still reproducible).
    void restart(std::uint32_t seed, std::uint32_t round);
    void clear() { particles_.clear(); }

    // Advances by dt. `cycleFrom`..`cycleFrom + dt` is the stretch of the effect's cycle this step
    // covers (bursts inside it fire); `cycleLength` wraps it for looping effects. Nothing new is
    // emitted unless `emitting`. `emitter` is the emitter's object-to-world matrix.
    void step(const ParticleConfig& config, float dt, float cycleFrom, float cycleLength, bool emitting,
              const glm::mat4& emitter);

    const std::vector<Particle>& particles() const { return particles_; }
    static glm::vec4 colorOf(const ParticleConfig& config, const Particle& p);
    static float sizeOf(const ParticleConfig& config, const Particle& p);

  private:
    float random01();
    float range(float a, float b) { return a + (b - a) * random01(); }
    void emit(const ParticleConfig& config, int count, const glm::mat4& emitter);

    std::vector<Particle> particles_;
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
    float rateDebt_ = 0.0f;
};

}  // namespace sl
