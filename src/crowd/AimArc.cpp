/*
 * Lays segments along a circle in the object's own y-z plane, then turns the object so that its +z
 * points at `end`. Each update derives the circle from the distance and `height`, has
 * `checkSegments` provide enough segments, then places, turns and fades them and sets the
 * arrowhead. `segments` and `renderers` share one index, and `segmentLength` must be above zero
 * because it divides.
 */
#include "crowd/AimArc.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.h"
#include "platform/core/StableMath.h"

namespace sl {

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The shortest rotation turning `from` onto `to` (both non-zero).
glm::quat turnOnto(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = glm::normalize(from), b = glm::normalize(to);
    const float d = glm::dot(a, b);
    if (d > 0.999999f) return glm::quat(1, 0, 0, 0);
    if (d < -0.999999f) {
        // Opposite vectors leave the cross product at zero, so a half turn about any perpendicular
        // axis serves; z steps in when `a` lies along x.
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 0, 1), a);
        return math::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    return glm::normalize(glm::quat(1 + d, glm::cross(a, b)));
}

}  // namespace

float AimArc::getAlpha(float distance0, float distance1, float distanceMax) {
    // The result is full only where both ramps are: 1 and 0.5 give 0.5, while 0.5 and 0.5 give 0.
    return clamp01(clamp01(distance0 / distanceMax) + clamp01(distance1 / distanceMax) - 1);
}

void AimArc::checkSegments(int segmentsCount) {
    while (static_cast<int>(segments.size()) < segmentsCount) {
        SceneObject& segment = scene().instantiate(segmentTemplate, &owner());
        segments.emplace_back(&segment);
        renderers.emplace_back(segment.findBelow<MeshRenderer>(true));
    }
    // Surplus segments are switched off but kept, so an arc that grows again reuses them.
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (!segments[i]) continue;
        const bool wanted = static_cast<int>(i) < segmentsCount;
        if (segments[i]->ownActive() != wanted) segments[i]->setOwnActive(wanted);
    }
}

void AimArc::updateSegments() {
    if (!end || height <= 0) return;
    const float d = glm::distance(owner().position(), end->position());
    const float c = d / 2;
    const float h = height;
    // Radius from chord and height: d = 4 and h = 0.5 give R = 4.25, alpha about 0.49, L about
    // 4.16 and, at a segment length of 0.5, N = 9.
    const float R = h / 2 + d * d / (8 * h);
    const float alpha = math::acos(std::clamp((R - h) / R, -1.0f, 1.0f));
    const float L = 2 * alpha * R;
    const int N = static_cast<int>(L / segmentLength) + 1;
    checkSegments(N);

    const float spacing = segmentLength / R;  // radians
    const float t = static_cast<float>(scene().clock().time());
    // One spacing per 1/speed seconds, wrapped: reads as a steady creep.
    float phase = std::fmod(spacing * t * speed, spacing);
    if (phase < 0) phase += spacing;
    const glm::vec3 start(0, R - h, -c);
    // Positive angles about +x carry the start point up over the top towards the end point.
    auto rot = [](float radians, const glm::vec3& v) {
        return math::angleAxis(radians, glm::vec3(1, 0, 0)) * v;
    };
    const float fade = rot(spacing / 2, start).z + c;

    for (int i = 0; i < N; ++i) {
        const glm::vec3 v = rot(phase + static_cast<float>(i) * spacing, start);
        SceneObject& segment = *segments[static_cast<std::size_t>(i)];
        segment.setLocalPosition({v.x, v.y - (R - h), v.z + c});
        segment.setLocalRotation(turnOnto(glm::vec3(0, 1, 0), v));
        if (auto* look = renderers[static_cast<std::size_t>(i)].get()) {
            glm::vec4 colour = look->color();
            const float z = v.z + c;
            colour.a = getAlpha(z, (d - fadeDistance) - z, fade);
            look->setColor(colour);
        }
    }

    if (!arrow) arrow = &scene().instantiate(arrowTemplate, &owner());
    arrow->setLocalPosition({0, 0, d});
    // The arrowhead's up axis follows the circle's radius at the far end, as each segment's does
    // at its own place.
    arrow->setLocalRotation(turnOnto(glm::vec3(0, 1, 0), glm::vec3(0, R - h, c)));

    const glm::vec3 look = end->position() - owner().position();
    if (glm::length(look) > 1e-6f) owner().lookAt(owner().position() + look, upwards);
}

}  // namespace sl
