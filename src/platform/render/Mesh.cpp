#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/core/StableMath.h"
#include "platform/render/BodyModel.h"

namespace sl {
namespace {

constexpr float kTau = 6.2831853f;

// One point of a profile turned around +y: radius, height, and the normal in that half-plane.
struct ProfilePoint {
    float r, y, nr, ny;
};

// Turns a profile around +y. The profile runs so that the surface is on its left when walked
// bottom to top (outer rim to centre on a top cap). `wobble` scales the radius per angle, for
// rocks.
void lathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments,
           float (*wobble)(float) = nullptr) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const auto seg = static_cast<std::uint32_t>(segments);
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= segments; ++s) {
            const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
            const float c = math::cos(a), sn = math::sin(a), k = wobble ? wobble(a) : 1.0f;
            const glm::vec3 n = glm::normalize(glm::vec3(p.nr * c, p.ny, p.nr * sn));
            m.vertices.push_back({{p.r * k * c, p.y, p.r * k * sn}, n});
        }
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i)
        for (std::uint32_t s = 0; s < seg; ++s) {
            const std::uint32_t a = base + i * (seg + 1) + s, b = a + 1, c = a + seg + 1, d = c + 1;
            if (profile[i].r > 0.0f) m.indices.insert(m.indices.end(), {a, c, b});
            if (profile[i + 1].r > 0.0f) m.indices.insert(m.indices.end(), {b, c, d});
        }
}

// A half-circle arc of the given radius centred at height y0, from angle `from` to `to` (degrees,
// -90 = bottom pole, 90 = top pole).
void arc(std::vector<ProfilePoint>& out, float radius, float y0, int steps, float from, float to) {
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * kTau / 360.0f;
        float c = math::cos(a);
        const float s = math::sin(a);
        if (std::abs(c) < 1e-6f) c = 0.0f;
        out.push_back({radius * c, y0 + radius * s, c, s});
    }
}

void face(MeshData& m, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    for (const glm::vec2 k : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
        m.vertices.push_back({centre + u * k.x + v * k.y, n});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData cube() {
    MeshData m;
    const float h = 0.5f;
    face(m, {h, 0, 0}, {0, h, 0}, {0, 0, h});
    face(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0});
    face(m, {0, h, 0}, {0, 0, h}, {h, 0, 0});
    face(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
    face(m, {0, 0, h}, {h, 0, 0}, {0, h, 0});
    face(m, {0, 0, -h}, {0, h, 0}, {h, 0, 0});
    return m;
}

MeshData sphere(int segments, int rings) {
    MeshData m;
    std::vector<ProfilePoint> p;
    arc(p, 0.5f, 0.0f, rings, -90.0f, 90.0f);
    lathe(m, p, segments);
    return m;
}

MeshData capsule(int segments, int capRings) {
    MeshData m;
    std::vector<ProfilePoint> p;
    arc(p, 0.5f, -0.5f, capRings, -90.0f, 0.0f);
    arc(p, 0.5f, 0.5f, capRings, 0.0f, 90.0f);
    lathe(m, p, segments);
    return m;
}

MeshData cylinder(int segments) {
    MeshData m;
    lathe(m, {{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}}, segments);
    lathe(m, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, segments);
    lathe(m, {{0.5f, 0.5f, 0, 1}, {0, 0.5f, 0, 1}}, segments);
    return m;
}

MeshData cone(int segments) {
    MeshData m;
    lathe(m, {{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}}, segments);
    // Side normals lean up by the slope: the side rises 1 over a radius of 0.5.
    lathe(m, {{0.5f, -0.5f, 1, 0.5f}, {0, 0.5f, 1, 0.5f}}, segments);
    return m;
}

float rockWobble(float a) {
    return 1.0f + 0.05f * math::sin(3.0f * a + 0.4f) + 0.035f * math::sin(5.0f * a + 1.3f) +
           0.02f * math::sin(9.0f * a + 2.0f);
}

MeshData stone(int segments, int bevelSteps) {
    MeshData m;
    // Flat top with a rounded rim, then the flank down into the water, widening a little.
    std::vector<ProfilePoint> rim;
    rim.push_back({0.52f, -1.0f, 1.0f, -0.04f});
    rim.push_back({0.5f, -0.09f, 1.0f, -0.02f});
    arc(rim, 0.08f, -0.08f, bevelSteps, 0.0f, 90.0f);
    for (std::size_t i = 2; i < rim.size(); ++i) rim[i].r += 0.42f;
    lathe(m, rim, segments, rockWobble);
    lathe(m, {{0.42f, 0.0f, 0, 1}, {0.0f, 0.0f, 0, 1}}, segments, rockWobble);
    return m;
}

// Appends `part`, scaled then moved, keeping its normals perpendicular to the scaled surface.
void append(MeshData& m, const MeshData& part, glm::vec3 offset, glm::vec3 scale) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const MeshVertex& v : part.vertices)
        m.vertices.push_back({offset + v.position * scale, glm::normalize(v.normal / scale)});
    for (std::uint32_t i : part.indices) m.indices.push_back(base + i);
}

// A limb at very low detail: four sides and a point at the free end; the end inside the torso
// (the top) has no cap, as nothing ever sees it.
MeshData limb() {
    MeshData m;
    std::vector<ProfilePoint> p;
    arc(p, 0.5f, -0.5f, 1, -90.0f, 0.0f);
    p.push_back({0.5f, 0.5f, 1.0f, 0.0f});
    lathe(m, p, 4);
    return m;
}

// The body parts at very low detail, merged. Level 0 keeps every part; level 1 drops the arms
// and draws both legs as one; level 2 is a post with a knob on it, for characters a few pixels
// tall. Triangles are what software GL pays for: 96, 52 and 30.
MeshData figure(int lod) {
    MeshData m;
    const auto& parts = bodyPartShapes();
    auto place = [&](const BodyPartShape& p, const MeshData& mesh) {
        append(m, mesh, p.joint + p.meshOffset, p.meshScale);
    };
    const BodyPartShape &torso = parts[0], &head = parts[1], &legLeft = parts[4], &legRight = parts[5];
    if (lod == 0) {
        place(torso, capsule(6, 1));
        place(head, sphere(6, 3));
        for (std::size_t i = 2; i < parts.size(); ++i) place(parts[i], limb());
    } else if (lod == 1) {
        place(torso, capsule(5, 1));
        place(head, sphere(5, 3));
        const glm::vec3 legs =
            (legLeft.joint + legLeft.meshOffset + legRight.joint + legRight.meshOffset) * 0.5f;
        append(m, limb(), legs, legLeft.meshScale * glm::vec3(2.2f, 1.0f, 1.0f));
    } else {
        const float bottom = legLeft.joint.y + legLeft.meshOffset.y - legLeft.meshScale.y;
        const float top = torso.meshOffset.y + torso.meshScale.y;
        append(m, capsule(5, 1), {0.0f, (bottom + top) * 0.5f, 0.0f},
               {torso.meshScale.x, (top - bottom) * 0.5f, torso.meshScale.z});
        append(m, sphere(5, 2), head.joint, head.meshScale);
    }
    return m;
}

}  // namespace

MeshData buildMesh(MeshKind kind, int lod) {
    lod = std::clamp(lod, 0, kMeshLodCount - 1);
    switch (kind) {
        case MeshKind::Cube:
            return cube();
        case MeshKind::Sphere: {
            constexpr int seg[] = {20, 10, 6}, rings[] = {12, 6, 4};
            return sphere(seg[lod], rings[lod]);
        }
        case MeshKind::Capsule: {
            constexpr int seg[] = {16, 8, 6}, rings[] = {4, 2, 1};
            return capsule(seg[lod], rings[lod]);
        }
        case MeshKind::Cylinder: {
            constexpr int seg[] = {32, 16, 8};
            return cylinder(seg[lod]);
        }
        case MeshKind::Cone: {
            constexpr int seg[] = {24, 12, 6};
            return cone(seg[lod]);
        }
        case MeshKind::Plane: {
            MeshData m;
            face(m, {0, 0, 0}, {0, 0, 0.5f}, {0.5f, 0, 0});
            return m;
        }
        case MeshKind::Quad: {
            MeshData m;
            face(m, {0, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0});
            return m;
        }
        case MeshKind::Stone: {
            constexpr int seg[] = {48, 24, 12}, bevel[] = {4, 2, 1};
            return stone(seg[lod], bevel[lod]);
        }
        case MeshKind::Figure:
            return figure(lod);
    }
    return cube();
}

std::size_t meshTriangleCount(MeshKind kind, int lod) {
    static const auto counts = [] {
        std::array<std::array<std::size_t, kMeshLodCount>, kMeshKindCount> c{};
        for (int k = 0; k < kMeshKindCount; ++k)
            for (int l = 0; l < kMeshLodCount; ++l)
                c[k][l] = buildMesh(static_cast<MeshKind>(k), l).triangleCount();
        return c;
    }();
    return counts[static_cast<int>(kind)][std::clamp(lod, 0, kMeshLodCount - 1)];
}

float meshBoundingRadius(MeshKind kind) {
    switch (kind) {
        case MeshKind::Cube:
            return 0.8661f;
        case MeshKind::Sphere:
        case MeshKind::Plane:
        case MeshKind::Quad:
            return kind == MeshKind::Sphere ? 0.5f : 0.7072f;
        case MeshKind::Capsule:
            return 1.0f;
        case MeshKind::Cylinder:
        case MeshKind::Cone:
            return 0.7072f;
        case MeshKind::Stone:
            return 1.16f;  // its top is at the origin and it reaches 1 down
        case MeshKind::Figure:
            return 1.06f;  // it stands on the origin, a little over one unit tall
    }
    return 1.0f;
}

const char* meshKindName(MeshKind kind) {
    switch (kind) {
        case MeshKind::Cube:
            return "Cube";
        case MeshKind::Sphere:
            return "Sphere";
        case MeshKind::Capsule:
            return "Capsule";
        case MeshKind::Cylinder:
            return "Cylinder";
        case MeshKind::Cone:
            return "Cone";
        case MeshKind::Plane:
            return "Plane";
        case MeshKind::Quad:
            return "Quad";
        case MeshKind::Stone:
            return "Stone";
        case MeshKind::Figure:
            return "Figure";
    }
    return "?";
}

}  // namespace sl
