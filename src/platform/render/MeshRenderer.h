// Draws one procedural mesh at its object's pose with a material. The renderer gathers every mesh
// renderer of a frame by mesh kind and detail level and draws each group as one instanced batch,
// so a thousand characters' heads cost one draw.
#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace sl {

class MeshRenderer : public Component {
  public:
    MeshRenderer() : material(std::make_shared<Material>()) {}
    explicit MeshRenderer(MeshKind kind, std::shared_ptr<Material> m = nullptr)
        : mesh(kind), material(m ? std::move(m) : std::make_shared<Material>()) {}

    MeshKind mesh = MeshKind::Cube;
    // Never null while drawn; shared between renderers that should change colour together.
    std::shared_ptr<Material> material;
    // Where the mesh sits inside its object, and its size there: a part can pivot at a joint
    // (a shoulder) while its mesh hangs below it.
    glm::vec3 meshOffset{0.0f};
    glm::vec3 meshScale{1.0f};
    // Below this height on screen (pixels) the mesh is not drawn: small details of distant things.
    float minPixelSize = 0.0f;
    // Scales the height on screen that the level of detail is chosen by: thin shapes (limbs) look
    // the same with a coarser mesh, and every triangle costs on software GL.
    float detailScale = 1.0f;
    // Blob shadows land on the top faces of renderers that receive them (stones, platforms).
    bool receivesShadows = false;
    // Fine detail is kept for large and near shapes only; false keeps the full mesh always.
    bool useLod = true;

    // Shorthands for the material's colour.
    glm::vec4 color() const { return material ? material->color : glm::vec4(1.0f); }
    void setColor(const glm::vec4& c) {
        if (!material) material = std::make_shared<Material>();
        material->color = c;
    }
};

}  // namespace sl
