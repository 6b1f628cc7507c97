// How a camera maps the world onto its screen: a pose, a lens and a size in pixels, with the
// conversions between world points, screen points (pixels, origin bottom-left, y up; z = distance
// in front of the camera along its view) and viewport points (0..1 across the screen; z the same).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sl {

struct Lens {
    // Vertical field of view in degrees (perspective only).
    float fieldOfView = 60.0f;
    // A perspective lens cannot clip at or behind its own eye, so it uses at least kMinNearClip;
    // an orthographic one takes any value, negative ones included.
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    // Half the height of the view in world units (orthographic only).
    float orthographicSize = 5.0f;

    static constexpr float kMinNearClip = 0.1f;
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Projection {
  public:
    Projection() = default;
    Projection(const glm::vec3& position, const glm::quat& rotation, const Lens& lens, glm::vec2 screenSize);

    glm::vec3 position() const { return position_; }
    glm::quat rotation() const { return rotation_; }
    const Lens& lens() const { return lens_; }
    glm::vec2 screenSize() const { return screenSize_; }
    float aspect() const { return screenSize_.x / screenSize_.y; }
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    // World to eye space: x right, y up, z forward (the direction the camera looks).
    const glm::mat4& view() const { return view_; }
    // Eye to clip space, depth in GL's -1..1 range.
    const glm::mat4& projection() const { return projection_; }
    const glm::mat4& viewProjection() const { return viewProjection_; }

    // A point behind a perspective camera gets a negative z and lands mirrored through the centre,
    // as the plain perspective division puts it.
    glm::vec3 worldToScreen(const glm::vec3& world) const;
    glm::vec3 worldToViewport(const glm::vec3& world) const;
    // The point z units in front of the camera under the given screen point; at z = 0 a
    // perspective camera gives its own position for every screen point.
    glm::vec3 screenToWorld(const glm::vec3& screen) const;
    glm::vec3 viewportToWorld(const glm::vec3& viewport) const;
    glm::vec2 screenToViewport(glm::vec2 screen) const { return screen / screenSize_; }
    // From the camera (or from its view plane when orthographic) through the screen point.
    Ray screenPointToRay(glm::vec2 screen) const;

    // Height in pixels that a sphere of this radius covers at this place (0 behind the camera).
    float pixelHeight(const glm::vec3& centre, float radius) const;
    // Whether a sphere is at least partly inside the view volume.
    bool sphereVisible(const glm::vec3& centre, float radius) const;

  private:
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Lens lens_;
    glm::vec2 screenSize_{540.0f, 960.0f};
    glm::mat4 view_{1.0f};
    glm::mat4 projection_{1.0f};
    glm::mat4 viewProjection_{1.0f};
    // Half extents of the view at one unit of depth (perspective) or in world units (orthographic).
    glm::vec2 halfExtent_{1.0f};
};

}  // namespace sl
