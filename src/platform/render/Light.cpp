/*
 * Lists lights in LiveSet while active; removing one that is already gone does nothing.
 */
#include "platform/render/Light.h"

#include "platform/render/LiveSet.h"

namespace sl {

Light::~Light() {
    LiveSet<Light>::remove(this);
}
void Light::onActivate() {
    LiveSet<Light>::add(this);
}
void Light::onDeactivate() {
    LiveSet<Light>::remove(this);
}
}  // namespace sl
