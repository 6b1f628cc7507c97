#include "platform/render/Fog.h"

#include "platform/render/LiveSet.h"

#include <algorithm>

namespace sl {

Fog::~Fog() {
    LiveSet<Fog>::remove(this);
}
void Fog::onActivate() {
    LiveSet<Fog>::add(this);
}
void Fog::onDeactivate() {
    LiveSet<Fog>::remove(this);
}

float Fog::amountAt(float distance) const {
    if (end <= start) return distance >= end ? 1.0f : 0.0f;
    const float t = std::clamp((distance - start) / (end - start), 0.0f, 1.0f);
    // Smooth at both ends, so the onset of the fog shows no line.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace sl
