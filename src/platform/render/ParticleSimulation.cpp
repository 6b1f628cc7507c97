/*
 * Moves, ages and emits an effect's particles from a seeded random sequence. restart() sets the
 * sequence; step() advances the particles that exist and then hands bursts and the steady rate to
 * emit(), which fills in each new particle. The order of the random draws is part of the result:
 * adding, removing or swapping one changes the values after it for the same seed.
 */
#include "platform/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/StableMath.h"

namespace sl {

void ParticleSimulation::restart(std::uint32_t seed, std::uint32_t round) {
    particles_.clear();
    rateDebt_ = 0.0f;
    // Seed in the high half, round in the low half: two plays that differ in either start from
    // different states.
    state_ = (static_cast<std::uint64_t>(seed) << 32 | round) ^ 0x9E3779B97F4A7C15ull;
}

// splitmix64: tiny, fast and the same everywhere. Effects draw from their own sequence, so
// whether an effect plays never shifts the game's own random numbers.
float ParticleSimulation::random01() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result starts at 0 and never rounds up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSimulation::emit(const ParticleConfig& config, int count, const glm::mat4& emitter) {
    const int room = config.maxParticles - static_cast<int>(particles_.size());
    // With 500 allowed and 490 alive, a burst of 20 gives 10.
    count = std::min(count, room);
    const glm::mat3 axes(emitter);
    for (int i = 0; i < count; ++i) {
        glm::vec3 localPos(0.0f), localDir(0.0f, 0.0f, 1.0f);
        switch (config.shape) {
            case EmitShape::Point: {
                // An even z with an even angle spreads directions evenly over the sphere; picking
                // two even angles would crowd the poles.
                const float a = range(0.0f, 6.2831853f), z = range(-1.0f, 1.0f), r = std::sqrt(1.0f - z * z);
                localDir = glm::vec3(r * math::cos(a), r * math::sin(a), z);
                break;
            }
            case EmitShape::Sphere: {
                const float a = range(0.0f, 6.2831853f), z = range(-1.0f, 1.0f), r = std::sqrt(1.0f - z * z);
                localDir = glm::vec3(r * math::cos(a), r * math::sin(a), z);
                // Volume grows with the cube of the distance, so the cube root keeps the centre
                // from being crowded.
                localPos = localDir * config.shapeRadius * std::cbrt(random01());
                break;
            }
            case EmitShape::Cone: {
                const float a = range(0.0f, 6.2831853f), d = config.shapeRadius * std::sqrt(random01());
                localPos = glm::vec3(d * math::cos(a), d * math::sin(a), 0.0f);
                // Uniform over the spherical cap within the cone angle.
                const float cosMax = math::cos(glm::radians(std::clamp(config.coneAngle, 0.0f, 180.0f)));
                const float z = range(cosMax, 1.0f), r = std::sqrt(std::max(0.0f, 1.0f - z * z));
                const float b = range(0.0f, 6.2831853f);
                localDir = glm::vec3(r * math::cos(b), r * math::sin(b), z);
                break;
            }
        }
        Particle p;
        const float speed = range(config.speedMin, config.speedMax);
        if (config.worldSpace) {
            p.position = glm::vec3(emitter * glm::vec4(localPos, 1.0f));
            const glm::vec3 dir = axes * localDir;
            const float len = glm::length(dir);
            // Only the direction passes through the emitter's matrix, so its scale does not change
            // the speed; a zero scale gives a still particle instead of a division by zero.
            p.velocity = len > 0.0f ? dir / len * speed : glm::vec3(0.0f);
        } else {
            p.position = localPos;
            p.velocity = localDir * speed;
        }
        // Kept above zero because colorOf() and sizeOf() divide by it.
        p.lifetime = std::max(1e-3f, range(config.lifetimeMin, config.lifetimeMax));
        p.size = range(config.sizeMin, config.sizeMax);
        p.rotation = range(0.0f, 360.0f);
        p.spin = range(-config.spin, config.spin);
        p.startColor = glm::mix(config.startColorA, config.startColorB, random01());
        particles_.push_back(p);
    }
}

void ParticleSimulation::step(const ParticleConfig& config, float dt, float cycleFrom, float cycleLength,
                              bool emitting, const glm::mat4& emitter) {
    if (dt < 0.0f) dt = 0.0f;
    // Age and move first, so particles born this step start at the emitter.
    const glm::vec3 pull(0.0f, -9.81f * config.gravity, 0.0f);
    // Exponential, so two half steps of drag slow a particle as much as one whole step.
    const float keep = config.drag > 0.0f ? math::exp(-config.drag * dt) : 1.0f;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + pull * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting) return;

    // Bursts whose time falls in [from, from + dt), on every cycle the step crosses.
    if (cycleLength > 0.0f) {
        const float to = cycleFrom + dt;
        const int first = static_cast<int>(std::floor(cycleFrom / cycleLength));
        const int last = static_cast<int>(std::floor(to / cycleLength));
        // A step from 1.9 to 2.1 with a cycle of 2 covers cycles 0 and 1: a burst at time 0 fires
        // at 2.0.
        for (int c = first; c <= last; ++c)
            for (const ParticleBurst& b : config.bursts) {
                const float at = c * cycleLength + b.time;
                if (at >= cycleFrom && at < to) emit(config, b.count, emitter);
            }
    } else {
        for (const ParticleBurst& b : config.bursts)
            if (b.time >= cycleFrom && b.time < cycleFrom + dt) emit(config, b.count, emitter);
    }
    rateDebt_ += config.emissionRate * dt;
    // At 20 a second and steps of 0.02 the debt grows by 0.4 a time; the third step reaches 1.2,
    // emits one and keeps 0.2.
    const int due = static_cast<int>(rateDebt_);
    rateDebt_ -= static_cast<float>(due);
    emit(config, due, emitter);
}

glm::vec4 ParticleSimulation::colorOf(const ParticleConfig& config, const Particle& p) {
    return p.startColor * config.colorOverLife.evaluate(p.age / p.lifetime);
}

float ParticleSimulation::sizeOf(const ParticleConfig& config, const Particle& p) {
    return p.size * config.sizeOverLife.evaluate(p.age / p.lifetime);
}

}  // namespace sl
