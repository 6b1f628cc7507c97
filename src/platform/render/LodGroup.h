// A level-of-detail group: once its object is small on screen, the renderer draws it as one merged
// mesh (a character's whole body as one figure) instead of the mesh renderers on it and below it,
// so a distant crowd costs one small instance per member instead of one per body part.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace sl {

class LodGroup : public Component {
  public:
    MeshKind merged = MeshKind::Figure;
    // The sphere around the whole group, in its object's units.
    glm::vec3 centre{0.0f, 0.52f, 0.0f};
    float radius = 0.56f;
    // Below this height on screen (pixels, the sphere's) the merged mesh stands in for the parts;
    // below the next two heights, in coarser levels of detail. Software GL pays for every
    // triangle, and at these sizes the parts' finer shapes no longer show.
    float mergeBelowPixels = 96.0f;
    float coarserBelowPixels[2] = {48.0f, 24.0f};

    // The merged mesh's level of detail at this height on screen; -1 while the parts are drawn.
    int lodFor(float pixels) const {
        if (pixels >= mergeBelowPixels) return -1;
        return pixels >= coarserBelowPixels[0] ? 0 : pixels >= coarserBelowPixels[1] ? 1 : 2;
    }
};

}  // namespace sl
