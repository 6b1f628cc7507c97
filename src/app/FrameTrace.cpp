/*
 * Writes a header line for the frame, then walks the scene depth first, one line per object with
 * parents before their children. Both number writers put a space before each value, so callers
 * write only the labels.
 */
#include "app/FrameTrace.h"

#include <cstdint>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace sl {

namespace {

void bits(std::ostream& out, float value) {
    std::uint32_t b;
    // Copying the bytes reads the float's bits without breaking the aliasing rules.
    std::memcpy(&b, &value, sizeof b);
    static const char* digits = "0123456789abcdef";
    char text[10] = {' '};
    // Highest four bits first, after the space in text[0]: 1.0f comes out as " 3f800000".
    for (int i = 0; i < 8; ++i) text[1 + i] = digits[(b >> (28 - 4 * i)) & 15u];
    out.write(text, 9);
}

void bits(std::ostream& out, const glm::vec3& v) {
    for (int i = 0; i < 3; ++i) bits(out, v[i]);
}

void traceObject(const SceneObject& object, std::ostream& out) {
    // Returning here also leaves out everything below an inactive object, whatever the children's
    // own state.
    if (!object.active()) return;
    out << object.name() << " p";
    bits(out, object.localPosition());
    const glm::quat r = object.localRotation();
    out << " r";
    bits(out, r.w);
    bits(out, glm::vec3(r.x, r.y, r.z));
    out << " s";
    bits(out, object.localScale());
    if (const RigidBody* body = object.find<RigidBody>()) {
        out << " v";
        bits(out, body->velocity());
        out << " w";
        bits(out, body->angularVelocity());
    }
    out << '\n';
    for (std::size_t i = 0; i < object.childCount(); ++i) traceObject(object.child(i), out);
}

}  // namespace

void writeFrameTrace(Scene& scene, std::ostream& out) {
    // A copy of the generator tells its state without moving the game's own.
    Random peek = scene.random();
    out << "frame " << scene.clock().frameCount() << " t";
    // Narrowed to float, so clock differences finer than a float holds do not show.
    bits(out, static_cast<float>(scene.clock().time()));
    out << " random " << peek.next() << '\n';
    for (std::size_t i = 0; i < scene.topLevelCount(); ++i) traceObject(scene.topLevel(i), out);
}

}  // namespace sl
