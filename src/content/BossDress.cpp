/*
 * Watches the finish for a boss it has not dressed yet, then dresses that one once, with the hit
 * points from the finish's tuning. Dressing rescales the model and recolours, shows or hides parts
 * already on it; it builds nothing.
 */
#include "content/BossDress.h"

#include <algorithm>
#include <cmath>

#include "platform/render/BodyModel.h"
#include "platform/render/MeshRenderer.h"
#include "world/FinishPlatform.h"

namespace sl {

namespace {

// A null part is skipped, so dress can pass findChild's result straight in.
void setLook(SceneObject* part, const glm::vec4& colour, bool shown) {
    if (!part) return;
    part->setOwnActive(shown);
    for (MeshRenderer* r : part->findAllBelow<MeshRenderer>(true)) r->setColor(colour);
}

}  // namespace

// Each tenfold of hit points adds 0.6, so 100 gives 1.9 + 0.6 * 2 = 3.1. Raising hp to at least 1
// keeps zero and negative values out of the logarithm.
float bossScaleFor(float hp) {
    return std::clamp(1.9f + 0.6f * std::log10(std::max(hp, 1.0f)), 1.9f, 4.2f);
}

void BossDress::dress(SceneObject& boss, const BossLook& look, float hp) {
    SceneObject* model = boss.findChild(kBodyModelName);
    if (!model) return;
    const float scale = bossScaleFor(hp);
    model->setLocalScale(glm::vec3(scale));
    // The body parts share one material: one colour recolours the whole figure.
    if (auto* body = model->find<MeshRenderer>()) body->setColor(look.skin);
    const BodyParts parts = findBodyParts(*model);
    if (parts.head) {
        // Goes through all the children, since more than one can be named "Horn".
        for (std::size_t i = 0; i < parts.head->childCount(); ++i) {
            SceneObject& child = parts.head->child(i);
            if (child.name() == "Horn") setLook(&child, look.trim, look.headgear == Headgear::Horns);
        }
        setLook(parts.head->findChild("Crown"), look.trim, look.headgear == Headgear::Crown);
    }
    if (parts.armRight) {
        setLook(parts.armRight->findChild("Club"), look.weapon, look.weaponKind == Weapon::Club);
        setLook(parts.armRight->findChild("Spear"), look.weapon, look.weaponKind == Weapon::Spear);
        setLook(parts.armRight->findChild("Axe"), look.weapon, look.weaponKind == Weapon::Axe);
    }
    // The bar rides over the head, whatever the size.
    if (SceneObject* bar = boss.findChild("HealthBar")) bar->setLocalPosition({0, 1.12f * scale + 0.35f, 0});
}

// Compares the boss object only: a changed look or hit points on the same boss does not dress it
// again.
void BossDress::onLateFrame() {
    if (!finish) return;
    const Ref<SceneObject>& boss = finish->boss();
    if (!boss || boss.get() == dressed_.get()) return;
    dress(*boss, look, finish->tuning().bossHp);
    dressed_ = boss;
}

}  // namespace sl
