// What each kind of tween takes at its start and writes as it runs.
#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <numbers>

#include "platform/core/StableMath.h"
#include "platform/tween/TweenStore.h"

namespace sl::tween_detail {
namespace {

// One arc per hop, each rising `height` at its middle and landing at its end.
float hopHeight(float progress, int hops) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    if (p >= 1) return 0;
    const float phase = p * static_cast<float>(std::max(1, hops));
    const float f = phase - std::floor(phase);
    return 4 * f * (1 - f);
}

// A punch swings out to the punch amount and back `oscillations` times, the swings dying down to
// nothing at the end, so it always comes to rest where it started. Elasticity scales the swings
// past the start (0: it never goes to the other side).
float punchWave(float progress, int oscillations, float elasticity) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    float s = math::sin(2 * std::numbers::pi_v<float> * static_cast<float>(std::max(1, oscillations)) * p);
    if (s < 0) s *= std::clamp(elasticity, 0.0f, 1.0f);
    return (1 - p) * s;
}

// Turns `from` towards `to` by the share `t` of the shorter way; shares past 0..1 (back and
// elastic eases) carry on along the same great circle.
glm::quat turn(const glm::quat& from, const glm::quat& to, float t) {
    glm::quat rel = glm::inverse(from) * to;
    if (rel.w < 0) rel = -rel;
    const float half = math::acos(std::clamp(rel.w, -1.0f, 1.0f));
    const float s = math::sin(half);
    if (s < 1e-6f) return glm::normalize(glm::mix(from, to, t));
    const glm::vec3 axis = glm::vec3(rel.x, rel.y, rel.z) / s;
    return glm::normalize(from * math::angleAxis(2 * half * t, axis));
}

glm::vec3 snapped(const TweenData& t, const glm::vec3& v) {
    return t.snapping ? glm::round(v) : v;
}

// For a top-level object the world and local poses are the same; going through the local pose
// spares the per-call matrix inverse of the scene's hidden root, most of the cost of a move.
bool worldIsLocal(const TweenData& t) {
    return t.space == Space::Local || t.object->parent() == nullptr;
}

glm::vec3 readPosition(const TweenData& t) {
    return worldIsLocal(t) ? t.object->localPosition() : t.object->position();
}

void writePosition(const TweenData& t, const glm::vec3& p) {
    if (worldIsLocal(t))
        t.object->setLocalPosition(snapped(t, p));
    else
        t.object->setPosition(snapped(t, p));
}

}  // namespace

void Store::capture(TweenData& t) {
    switch (t.kind) {
        case Kind::Move:
        case Kind::MoveAxis:
        case Kind::Jump:
            t.from = readPosition(t);
            break;
        case Kind::Scale:
            t.from = t.object->localScale();
            break;
        case Kind::Rotate:
            t.fromRotation = t.space == Space::World ? t.object->rotation() : t.object->localRotation();
            if (t.rotationPath == RotationPath::Euler) t.from = eulerFromQuat(t.fromRotation);
            break;
        case Kind::PunchMove:
            t.from = t.object->localPosition();
            break;
        case Kind::PunchScale:
            t.from = t.object->localScale();
            break;
        case Kind::PunchRotate:
            t.fromRotation = t.object->localRotation();
            break;
        case Kind::Path: {
            std::vector<glm::vec3> points;
            points.reserve(t.pathPoints.size() + 1);
            points.push_back(readPosition(t));
            points.insert(points.end(), t.pathPoints.begin(), t.pathPoints.end());
            t.path = std::make_unique<TweenPath>(points, t.pathShape, t.pathResolution);
            break;
        }
        case Kind::Color:
        case Kind::Alpha:
            t.fromColor = t.getColor();
            break;
        case Kind::Number:
        case Kind::Sequence:
            break;
    }
}

void Store::apply(TweenData& t, float progress) {
    const float e = t.ease(progress);
    switch (t.kind) {
        case Kind::Move:
            writePosition(t, glm::mix(t.from, t.to, e));
            break;
        case Kind::MoveAxis: {
            // Only the one axis is ours: the others stay live for whatever else moves the object.
            glm::vec3 p = readPosition(t);
            const int a = static_cast<int>(t.axis);
            p[a] = t.from[a] + (t.to[a] - t.from[a]) * e;
            writePosition(t, p);
            break;
        }
        case Kind::Scale:
            t.object->setLocalScale(snapped(t, glm::mix(t.from, t.to, e)));
            break;
        case Kind::Rotate: {
            const glm::quat q = t.rotationPath == RotationPath::Shortest
                                    ? turn(t.fromRotation, t.toRotation, e)
                                    : quatFromEuler(glm::mix(t.from, t.to, e));
            if (t.space == Space::World)
                t.object->setRotation(q);
            else
                t.object->setLocalRotation(q);
            break;
        }
        case Kind::Jump: {
            glm::vec3 p = glm::mix(t.from, t.to, e);
            p.y += t.height * hopHeight(e, t.count);
            writePosition(t, p);
            break;
        }
        case Kind::PunchMove:
            t.object->setLocalPosition(snapped(t, t.from + t.to * punchWave(e, t.count, t.elasticity)));
            break;
        case Kind::PunchScale:
            t.object->setLocalScale(snapped(t, t.from + t.to * punchWave(e, t.count, t.elasticity)));
            break;
        case Kind::PunchRotate:
            t.object->setLocalRotation(t.fromRotation *
                                       quatFromEuler(t.to * punchWave(e, t.count, t.elasticity)));
            break;
        case Kind::Path:
            writePosition(t, t.path->at(std::clamp(e, 0.0f, 1.0f)));
            break;
        case Kind::Number:
            if (t.setNumber) t.setNumber(t.from.x + (t.to.x - t.from.x) * e);
            break;
        case Kind::Color:
            t.setColor(glm::mix(t.fromColor, t.toColor, e));
            break;
        case Kind::Alpha: {
            glm::vec4 c = t.getColor();
            c.a = t.fromColor.a + (t.toColor.a - t.fromColor.a) * e;
            t.setColor(c);
            break;
        }
        case Kind::Sequence:
            break;
    }
}

}  // namespace sl::tween_detail
