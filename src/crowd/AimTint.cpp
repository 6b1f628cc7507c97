#include "crowd/AimTint.h"

#include "crowd/AimArc.h"
#include "crowd/AimMarker.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace sl {

namespace {

// Keeps the alpha the arc gave it: the arc fades its ends.
void tint(MeshRenderer* look, const glm::vec3& rgb) {
    if (!look) return;
    const glm::vec4 c = look->color();
    if (glm::vec3(c) != rgb) look->setColor(glm::vec4(rgb, c.a));
}

}  // namespace

glm::vec3 AimTint::colour() const {
    return marker && marker->onLand ? landsColour : waterColour;
}

void AimTint::onLateFrame() {
    // Between aims the marker's contacts are off and tell nothing: it rests in its own white.
    const bool aiming = arc && arc->owner().active();
    const glm::vec3 rgb = aiming ? colour() : restingColour;
    if (marker) tint(marker->owner().find<MeshRenderer>(), rgb);
    if (!arc) return;
    for (const auto& look : arc->renderers) tint(look.get(), rgb);
    if (arc->arrow) tint(arc->arrow->findBelow<MeshRenderer>(true), rgb);
}

}  // namespace sl
