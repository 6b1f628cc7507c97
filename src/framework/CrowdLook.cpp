/*
 * Reads the worn look from the save and paints it onto a crowd member. The look is read afresh on
 * each call, so a change of look reaches a member the next time it is applied.
 */
#include "framework/CrowdLook.h"

#include "framework/DataStore.h"
#include "framework/NameCode.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "rules/Looks.h"

namespace sl::crowdlook {

int worn() {
    const int look = DataStore::getInt(NameCode::LookWorn, 0);
    // A look the save says is worn but not owned (a hand-edited save) is not given away.
    return looks::owns(DataStore::getInt(NameCode::LooksOwned, looks::kFirstLookOnly), look) ? look : 0;
}

void apply(SceneObject& member) {
    const looks::Look& look = looks::kLooks[static_cast<std::size_t>(worn())];
    auto rgb = [](const looks::Colour& c) { return glm::vec3(c.r, c.g, c.b); };
    if (member.childCount() > 0)
        if (auto* body = member.child(0).find<MeshRenderer>())
            body->setColor(glm::vec4(rgb(look.body), 1.0f));
    // The trail is found by name, while the body is the first child; a member lacking one still
    // gets the other coloured. The second key list falls from 1 to 0 along the streak.
    if (SceneObject* streak = member.findChild("JumpTrail"))
        if (auto* trail = streak->find<TrailRenderer>())
            trail->colorGradient.setKeys({{0.0f, rgb(look.trailStart)}, {1.0f, rgb(look.trailEnd)}},
                                         {{0.0f, 1.0f}, {1.0f, 0.0f}});
}

}  // namespace sl::crowdlook
