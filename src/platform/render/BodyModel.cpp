#include "platform/render/BodyModel.h"

#include "platform/render/BlobShadow.h"
#include "platform/render/LodGroup.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace sl {
namespace {

// Arms are the thinnest parts: on a character a few pixels tall they would be specks, so they
// drop out first and spare the triangles.
constexpr float kArmMinPixels = 5.0f;
// Limbs are thin: a coarse mesh looks as round on them as a fine one does on the torso.
constexpr float kLimbDetail = 0.6f;

}  // namespace

const std::array<BodyPartShape, 6>& bodyPartShapes() {
    static const std::array<BodyPartShape, 6> shapes{{
        // The torso: a capsule from y 0.36 to 0.76.
        {nullptr, MeshKind::Capsule, {0.0f, 0.0f, 0.0f}, {0.0f, 0.56f, 0.0f}, {0.34f, 0.2f, 0.27f}},
        {kBodyHeadName, MeshKind::Sphere, {0.0f, 0.9f, 0.0f}, {0.0f, 0.0f, 0.0f}, glm::vec3(0.3f)},
        {kBodyArmLeftName,
         MeshKind::Capsule,
         {-0.2f, 0.72f, 0.0f},
         {0.0f, -0.16f, 0.0f},
         {0.11f, 0.16f, 0.11f}},
        {kBodyArmRightName,
         MeshKind::Capsule,
         {0.2f, 0.72f, 0.0f},
         {0.0f, -0.16f, 0.0f},
         {0.11f, 0.16f, 0.11f}},
        {kBodyLegLeftName,
         MeshKind::Capsule,
         {-0.08f, 0.38f, 0.0f},
         {0.0f, -0.2f, 0.0f},
         {0.13f, 0.17f, 0.13f}},
        {kBodyLegRightName,
         MeshKind::Capsule,
         {0.08f, 0.38f, 0.0f},
         {0.0f, -0.2f, 0.0f},
         {0.13f, 0.17f, 0.13f}},
    }};
    return shapes;
}

BodyParts buildBodyModel(SceneObject& character, const glm::vec4& color) {
    auto material = Material::make(color, 0.25f);
    BodyParts p;
    p.model = &character.createChild(kBodyModelName);
    SceneObject** slots[] = {&p.model, &p.head, &p.armLeft, &p.armRight, &p.legLeft, &p.legRight};
    for (std::size_t i = 0; i < bodyPartShapes().size(); ++i) {
        const BodyPartShape& shape = bodyPartShapes()[i];
        SceneObject& o = shape.name ? p.model->createChild(shape.name) : *p.model;
        if (shape.name) *slots[i] = &o;
        o.setLocalPosition(shape.joint);
        auto& r = o.add<MeshRenderer>(shape.mesh, material);
        r.meshOffset = shape.meshOffset;
        r.meshScale = shape.meshScale;
    }
    for (SceneObject* limb : {p.armLeft, p.armRight, p.legLeft, p.legRight})
        limb->find<MeshRenderer>()->detailScale = kLimbDetail;
    p.armLeft->find<MeshRenderer>()->minPixelSize = kArmMinPixels;
    p.armRight->find<MeshRenderer>()->minPixelSize = kArmMinPixels;
    p.model->add<BlobShadow>().radius = 0.32f;
    p.model->add<LodGroup>();
    return p;
}

BodyParts findBodyParts(SceneObject& model) {
    BodyParts p;
    p.model = &model;
    p.head = model.findChild(kBodyHeadName);
    p.armLeft = model.findChild(kBodyArmLeftName);
    p.armRight = model.findChild(kBodyArmRightName);
    p.legLeft = model.findChild(kBodyLegLeftName);
    p.legRight = model.findChild(kBodyLegRightName);
    return p;
}

}  // namespace sl
