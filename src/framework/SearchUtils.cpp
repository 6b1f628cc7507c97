#include "framework/SearchUtils.h"

namespace sl {

Routine SearchUtils::delayHide(Ref<ParticleEffect> particle) {
    if (!particle) co_return;
    co_await seconds(particle->duration);
    if (particle) particle->owner().setOwnActive(false);
}

Routine SearchUtils::delayFunc(float delayTime, std::function<void()> callback) {
    co_await seconds(delayTime);
    if (callback) callback();
}

void SearchUtils::changeLayer(SceneObject& transform, int layer) {
    for (std::size_t i = 0; i < transform.childCount(); ++i) changeLayer(transform.child(i), layer);
    transform.setLayer(layer);
}

}  // namespace sl
