#include "platform/render/Water.h"

#include <cmath>

#include "platform/core/StableMath.h"
#include "platform/render/LiveSet.h"

namespace sl {

Water::~Water() {
    LiveSet<Water>::remove(this);
}
void Water::onActivate() {
    LiveSet<Water>::add(this);
}
void Water::onDeactivate() {
    LiveSet<Water>::remove(this);
}

float Water::waveOffset(float x, float z, float time) const {
    const float k = 6.2831853f / (waveLength > 0.01f ? waveLength : 0.01f);
    const float t = time * waveSpeed * k;
    // Two crossing trains of waves, so the surface never looks like corrugated iron.
    return waveHeight * (0.6f * math::sin(k * (0.8f * x + 0.6f * z) - t) +
                         0.4f * math::sin(k * 1.7f * (-0.5f * x + 0.85f * z) - 1.3f * t));
}

}  // namespace sl
