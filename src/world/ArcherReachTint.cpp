#include "world/ArcherReachTint.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "flow/GameManager.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "platform/core/Scene.h"
#include "platform/core/StableMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "world/Archer.h"
#include "world/PlayerCrowd.h"
#include "world/Stone.h"

namespace sl {

bool ArcherReachTint::anyArcherAlive() const {
    // Only active ones are found: a fallen archer is deactivated.
    return !owner().findAllBelow<Archer>().empty();
}

void ArcherReachTint::restoreAll() {
    for (const Tinted& t : tinted_)
        if (t.look) t.look->setColor(t.own);
    tinted_.clear();
}

void ArcherReachTint::onLateFrame() {
    const Stone* stone = owner().find<Stone>();
    const PlayerCrowd* crowd = stone ? stone->crowd().get() : nullptr;
    const auto* game = ManagerRegistry::findManager<GameManager>();
    // Only while the crowd stands still to aim: in the air it is on its way, and once the level is
    // decided nothing is worth warning about.
    if (!crowd || crowd->isJumping() || !game || game->state() != GameState::Gaming || !anyArcherAlive()) {
        restoreAll();
        return;
    }
    for (Tinted& t : tinted_) t.seen = false;
    // The archers' own test: the members whose colliders touch the sphere of the stone's range.
    for (const Collider* c :
         scene().service<PhysicsWorld>().overlapSphere(owner().position(), stone->tuning().archerRange)) {
        SceneObject& member = c->owner();
        if (member.tag() != NameCode::CrowdMember || member.childCount() == 0) continue;
        MeshRenderer* look = member.child(0).find<MeshRenderer>();
        if (!look) continue;
        const auto it = std::find_if(tinted_.begin(), tinted_.end(),
                                     [look](const Tinted& t) { return t.look.get() == look; });
        if (it != tinted_.end())
            it->seen = true;
        else
            tinted_.push_back({Ref<MeshRenderer>(look), look->color(), true});
    }
    const double phase = scene().clock().time() * kPulsesPerSecond * 2.0 * glm::pi<double>();
    const float share = kLeast + (kMost - kLeast) * 0.5f * (1.0f + static_cast<float>(math::sin(phase)));
    std::erase_if(tinted_, [share](const Tinted& t) {
        if (!t.look) return true;
        if (!t.seen) {
            t.look->setColor(t.own);
            return true;
        }
        t.look->setColor(glm::vec4(glm::mix(glm::vec3(t.own), glm::vec3(kWarning), share), t.own.a));
        return false;
    });
}

}  // namespace sl
