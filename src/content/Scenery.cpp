#include "content/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/core/StableMath.h"
#include "platform/render/MeshRenderer.h"

namespace sl {

namespace {

// How far outside the play area the nearest props stand, and how deep their belt is, world units.
constexpr float kClearance = 2.5f;
constexpr float kBeltWidth = 7.0f;
// One prop on each side about every this many units of the level's length.
constexpr float kSpacing = 3.2f;
// The water's surface below the platforms' tops (the builder's water object stands there).
constexpr float kWaterY = -0.3f;

// A small, fixed sequence of numbers in [0, 1) from a seed: the same on every platform.
class Sequence {
  public:
    explicit Sequence(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }

  private:
    std::uint64_t state_;
};

std::uint64_t seedOf(std::string_view name) {
    std::uint64_t hash = 1469598103934665603ull;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// The x-range that the level's platforms, doors and obstacles fill, and its z-range.
struct PlayArea {
    float left = 0, right = 0, nearZ = 0, farZ = 0;

    void take(float x, float z, float halfWidth) {
        left = std::min(left, x - halfWidth);
        right = std::max(right, x + halfWidth);
        nearZ = std::min(nearZ, z);
        farZ = std::max(farZ, z);
    }
};

PlayArea playArea(const LevelDefinition& def) {
    const glm::vec3 start = def.stones.front().at;
    PlayArea area{start.x, start.x, start.z, start.z};
    for (const StoneDefinition& s : def.stones) area.take(s.at.x, s.at.z, s.radius);
    for (const DoorEntryDefinition& entry : def.doors)
        for (const DoorDefinition& d : entry.doors) {
            // A sliding door's ends are absolute: it can be anywhere between them.
            if (d.moving) {
                area.take(-d.travel, d.at.z, d.size.x * 0.5f);
                area.take(d.travel, d.at.z, d.size.x * 0.5f);
            }
            area.take(d.at.x, d.at.z, d.size.x * 0.5f);
        }
    // A swing's bar reaches 3 either side of its centre, a lift's 1.
    for (const ObstacleDefinition& o : def.obstacles)
        area.take(o.at.x, o.at.z, o.kind == ObstacleKind::Swing ? 3.5f : 1.5f);
    area.take(def.finish.at.x, def.finish.at.z, def.finish.radius);
    return area;
}

}  // namespace

void buildScenery(SceneObject& level, const LevelDefinition& def, const ThemeLook& look) {
    auto& holder = level.createChild("Scenery");
    const PlayArea area = playArea(def);
    Sequence random(seedOf(def.name));
    const float nearZ = area.nearZ - 4.0f, farZ = area.farZ + 14.0f;
    const int perSide = std::clamp(static_cast<int>((farZ - nearZ) / kSpacing), 6, 60);
    for (int side = -1; side <= 1; side += 2) {
        const float edge = side < 0 ? area.left - kClearance : area.right + kClearance;
        for (int i = 0; i < perSide; ++i) {
            const float z = nearZ + (farZ - nearZ) * (static_cast<float>(i) + random.next()) /
                                        static_cast<float>(perSide);
            const float x = edge + static_cast<float>(side) * kBeltWidth * random.next() * random.next();
            const PropLook& prop = look.props[random.next() < 0.5f ? 0 : 1];
            const float size = 0.7f + 0.6f * random.next();
            auto& o = holder.createChild("Prop");
            o.setLocalPosition({x, kWaterY + prop.lift * size, z});
            o.setLocalEulerAngles({0, 360.0f * random.next(), 0});
            auto& renderer = o.add<MeshRenderer>(prop.mesh);
            renderer.meshScale = prop.size * size;
            renderer.setColor(prop.color);
            renderer.material->unlit = prop.unlit;
            // Small far props are not worth their triangles.
            renderer.minPixelSize = 3.0f;
        }
    }
}

}  // namespace sl
