#include "framework/SearchUtils.h"

sl::Routine SearchUtils::DelayHide(sl::Ref<sl::ParticleEffect> particle) {
    if (!particle) co_return;
    co_await sl::seconds(particle->duration);
    if (particle) particle->owner().setOwnActive(false);
}

sl::Routine SearchUtils::DelayFunc(float delayTime, std::function<void()> callback) {
    co_await sl::seconds(delayTime);
    if (callback) callback();
}

void SearchUtils::ChangeLayer(sl::SceneObject& transform, int layer) {
    for (std::size_t i = 0; i < transform.childCount(); ++i) ChangeLayer(transform.child(i), layer);
    transform.setLayer(layer);
}
