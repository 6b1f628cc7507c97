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

class ArrowRenderer : public sl::Component {
  public:
    float height = 0.5f;
    float segmentLength = 0.5f;
    float fadeDistance = 0.35f;
    float speed = 1;
    sl::Template arrowTemplate;
    sl::Template segmentTemplate;
    sl::Ref<sl::SceneObject> end;
    glm::vec3 upwards{0, 1, 0};
    sl::Ref<sl::SceneObject> arrow;
    std::vector<sl::Ref<sl::SceneObject>> segments;
    std::vector<sl::Ref<sl::MeshRenderer>> renderers;

    void UpdateSegments();
    void CheckSegments(int segmentsCount);
    static float GetAlpha(float distance0, float distance1, float distanceMax);

  protected:
    void onFrame() override { UpdateSegments(); }
};
