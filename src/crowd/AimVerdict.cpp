/*
 * Turns the state of the current drag into one verdict each late frame and dresses the marker's
 * disc, the cross, the arc's dashes and the arrowhead to match. It has to run after the arc's own
 * update, because it scales the alpha the arc has just given its segments. Objects are written to
 * only where a value differs.
 */
#include "crowd/AimVerdict.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "crowd/AimArc.h"
#include "crowd/AimMarker.h"
#include "crowd/CrowdController.h"
#include "crowd/CrowdRoster.h"
#include "platform/render/MeshRenderer.h"

namespace sl {

namespace {

// The arc fades its ends: the alpha it gave is kept, times `opacity`.
void tint(MeshRenderer* look, const glm::vec3& rgb, float opacity) {
    if (!look) return;
    const glm::vec4 c = look->color();
    // The factor applies to the alpha found now, so the arc must write a fresh one each frame:
    // otherwise 0.5 would become 0.25 on the next frame, and a 0 would stay 0.
    const glm::vec4 wanted(rgb, c.a * opacity);
    if (c != wanted) look->setColor(wanted);
}

}  // namespace

// The order matters: a press that is no drag yet is a Cancel even if the marker touches a stone.
AimVerdict AimVerdictLook::verdict() const {
    if (!controller || !controller->isDragging()) return AimVerdict::Resting;
    if (controller->wouldCancel()) return AimVerdict::Cancel;
    return marker && marker->onLand ? AimVerdict::Lands : AimVerdict::Water;
}

void AimVerdictLook::onLateFrame() {
    const AimVerdict v = verdict();
    const glm::vec3 rgb = v == AimVerdict::Lands   ? landsColour
                          : v == AimVerdict::Water ? waterColour
                                                   : cancelColour;
    // Between aims, and in the frame after a release while the arc is still up, nothing shows.
    const float opacity = v == AimVerdict::Resting ? 0.0f : v == AimVerdict::Cancel ? cancelOpacity : 1.0f;
    if (marker) {
        // Just the renderer is switched, so the marker's object stays active and can go on
        // reporting contacts.
        if (auto* disc = marker->owner().find<MeshRenderer>()) {
            const bool shown = v == AimVerdict::Lands;
            if (disc->enabled() != shown) disc->setEnabled(shown);
            tint(disc, rgb, 1.0f);
        }
    }
    if (cross) {
        const bool shown = v == AimVerdict::Water || v == AimVerdict::Cancel;
        if (cross->ownActive() != shown) cross->setOwnActive(shown);
        if (shown && marker) {
            // With the marker at height 0.5 and the water at -0.3, the cross drops by 0.8. On a
            // cancel it stays at the marker's height.
            const float below = v == AimVerdict::Water ? marker->owner().position().y - waterSurface : 0.0f;
            if (cross->localPosition().y != -below) cross->setLocalPosition({0, -below, 0});
        }
        if (shown)
            for (std::size_t i = 0; i < cross->childCount(); ++i)
                tint(cross->child(i).find<MeshRenderer>(), rgb, 1.0f);
    }
    if (!arc) return;
    const float dash = v == AimVerdict::Water ? waterDash : landsDash;
    const float length = dash * arc->segmentLength;
    // At rest the opacity is 0 anyway, so the crowd is not measured.
    const float front = v == AimVerdict::Resting ? 0.0f : crowdFront() + clearOfCrowd;
    for (std::size_t i = 0; i < arc->segments.size(); ++i) {
        SceneObject* segment = arc->segments[i].get();
        if (!segment || !segment->ownActive()) continue;
        if (segment->localScale().z != length) segment->setLocalScale({1, 1, length});
        // With the front member 1.2 ahead and a clearance of 0.3, a segment at 1.4 is hidden and
        // one at 1.6 shows.
        const bool amongTheCrowd = segment->localPosition().z < front;
        if (i < arc->renderers.size()) tint(arc->renderers[i].get(), rgb, amongTheCrowd ? 0.0f : opacity);
    }
    // The arc leaves the arrowhead's alpha alone, so it is set outright.
    if (auto* head = arc->arrow ? arc->arrow->findBelow<MeshRenderer>(true) : nullptr)
        if (head->color() != glm::vec4(rgb, opacity)) head->setColor(glm::vec4(rgb, opacity));
}

float AimVerdictLook::crowdFront() const {
    if (!arc || !arc->end || !controller || !controller->roster()) return 0.0f;
    const glm::vec3 from = arc->owner().position();
    glm::vec3 ahead = arc->end->position() - from;
    ahead.y = 0;
    // With the marker right above or at the start there is no direction to normalise.
    if (glm::length(ahead) < 1e-4f) return 0.0f;
    ahead = glm::normalize(ahead);
    // Starting at 0 leaves out members behind the arc's start.
    float front = 0.0f;
    // The dot product is the member's distance along the aim: aiming along z, an offset of (0.45,
    // 0, 0.9) counts as 0.9.
    for (const auto& member : controller->roster()->members)
        if (member && member->active()) front = std::max(front, glm::dot(member->position() - from, ahead));
    return front;
}

}  // namespace sl
