// Draws the dotted aiming arc: segments along a circular arc from this object to `end`, creeping
// forward, faded in at the start and out before the arrowhead at the far end.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/MeshRenderer.h"

namespace sl {

class AimArc : public Component {
  public:
    float height = 0.5f;
    float segmentLength = 0.5f;
    float fadeDistance = 0.35f;
    float speed = 1;
    Template arrowTemplate;
    Template segmentTemplate;
    Ref<SceneObject> end;
    glm::vec3 upwards{0, 1, 0};
    Ref<SceneObject> arrow;
    std::vector<Ref<SceneObject>> segments;
    std::vector<Ref<MeshRenderer>> renderers;

    void updateSegments();
    void checkSegments(int segmentsCount);
    static float getAlpha(float distance0, float distance1, float distanceMax);

  protected:
    void onFrame() override { updateSegments(); }
};

}  // namespace sl
