#include "platform/render/Projection.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/StableMath.h"

namespace sl {

Projection::Projection(const glm::vec3& position, const glm::quat& rotation, const Lens& lens,
                       glm::vec2 screenSize)
    : position_(position), rotation_(glm::normalize(rotation)), lens_(lens), screenSize_(screenSize) {
    screenSize_ = glm::max(screenSize_, glm::vec2(1.0f));
    const glm::vec3 r = right(), u = up(), f = forward();
    // Rows are the camera's axes: eye x = right, y = up, z = forward. This keeps the world's
    // left-handed convention (+z ahead, +x right) all the way to clip space.
    view_ = glm::mat4(1.0f);
    for (int i = 0; i < 3; ++i) {
        view_[i][0] = r[i];
        view_[i][1] = u[i];
        view_[i][2] = f[i];
    }
    view_[3] = glm::vec4(-glm::dot(r, position_), -glm::dot(u, position_), -glm::dot(f, position_), 1.0f);

    const float far = lens_.farClip;
    if (lens_.orthographic) {
        halfExtent_ = glm::vec2(lens_.orthographicSize * aspect(), lens_.orthographicSize);
        const float near = lens_.nearClip;
        projection_ = glm::orthoLH_NO(-halfExtent_.x, halfExtent_.x, -halfExtent_.y, halfExtent_.y, near,
                                      std::max(far, near + 1e-3f));
    } else {
        const float near = std::max(lens_.nearClip, Lens::kMinNearClip);
        const float tanHalf = math::tan(glm::radians(std::clamp(lens_.fieldOfView, 1e-3f, 179.0f)) * 0.5f);
        halfExtent_ = glm::vec2(tanHalf * aspect(), tanHalf);
        // A left-handed perspective with depth in -1..1, built here on the game's own tangent: what
        // the camera sees decides where a tap lands, so it must be the same on every edition.
        const float depthFar = std::max(far, near + 1e-3f);
        projection_ = glm::mat4(0.0f);
        projection_[0][0] = 1.0f / (aspect() * tanHalf);
        projection_[1][1] = 1.0f / tanHalf;
        projection_[2][2] = (depthFar + near) / (depthFar - near);
        projection_[2][3] = 1.0f;
        projection_[3][2] = -(2.0f * depthFar * near) / (depthFar - near);
    }
    viewProjection_ = projection_ * view_;
}

glm::vec3 Projection::forward() const {
    return rotation_ * glm::vec3(0, 0, 1);
}
glm::vec3 Projection::right() const {
    return rotation_ * glm::vec3(1, 0, 0);
}
glm::vec3 Projection::up() const {
    return rotation_ * glm::vec3(0, 1, 0);
}

glm::vec3 Projection::worldToViewport(const glm::vec3& world) const {
    const glm::vec3 eye = glm::vec3(view_ * glm::vec4(world, 1.0f));
    glm::vec2 ndc;
    if (lens_.orthographic) {
        ndc = glm::vec2(eye) / halfExtent_;
    } else {
        // A point exactly on the eye plane has no screen place; keep it finite.
        const float z = std::abs(eye.z) < 1e-12f ? 1e-12f : eye.z;
        ndc = glm::vec2(eye) / (halfExtent_ * z);
    }
    return glm::vec3(ndc * 0.5f + 0.5f, eye.z);
}

glm::vec3 Projection::worldToScreen(const glm::vec3& world) const {
    const glm::vec3 v = worldToViewport(world);
    return glm::vec3(glm::vec2(v) * screenSize_, v.z);
}

glm::vec3 Projection::viewportToWorld(const glm::vec3& viewport) const {
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    const float z = viewport.z;
    const glm::vec2 side = lens_.orthographic ? ndc * halfExtent_ : ndc * halfExtent_ * z;
    return position_ + right() * side.x + up() * side.y + forward() * z;
}

glm::vec3 Projection::screenToWorld(const glm::vec3& screen) const {
    return viewportToWorld(glm::vec3(glm::vec2(screen) / screenSize_, screen.z));
}

Ray Projection::screenPointToRay(glm::vec2 screen) const {
    if (lens_.orthographic) {
        const glm::vec3 origin = screenToWorld(glm::vec3(screen, lens_.nearClip));
        return {origin, forward()};
    }
    const glm::vec3 through = screenToWorld(glm::vec3(screen, 1.0f));
    return {position_, glm::normalize(through - position_)};
}

float Projection::pixelHeight(const glm::vec3& centre, float radius) const {
    if (lens_.orthographic) return radius / halfExtent_.y * screenSize_.y;
    const float depth = glm::dot(centre - position_, forward());
    if (depth <= 1e-6f) return 0.0f;
    return radius / (halfExtent_.y * depth) * screenSize_.y;
}

bool Projection::sphereVisible(const glm::vec3& centre, float radius) const {
    const glm::vec3 eye = glm::vec3(view_ * glm::vec4(centre, 1.0f));
    const float near = lens_.orthographic ? lens_.nearClip : std::max(lens_.nearClip, Lens::kMinNearClip);
    if (eye.z + radius < near || eye.z - radius > lens_.farClip) return false;
    if (lens_.orthographic)
        return std::abs(eye.x) <= halfExtent_.x + radius && std::abs(eye.y) <= halfExtent_.y + radius;
    // Side planes of the view pyramid: the distance of the centre from each plane, against the
    // radius. For a plane x = k z the normal is (1, 0, -k) / sqrt(1 + k²).
    const float kx = halfExtent_.x, ky = halfExtent_.y;
    const float dx = (std::abs(eye.x) - kx * eye.z) / std::sqrt(1.0f + kx * kx);
    const float dy = (std::abs(eye.y) - ky * eye.z) / std::sqrt(1.0f + ky * ky);
    return dx <= radius && dy <= radius;
}

}  // namespace sl
