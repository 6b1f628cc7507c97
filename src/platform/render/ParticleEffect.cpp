#include "platform/render/ParticleEffect.h"

#include "platform/core/Scene.h"

namespace sl {

void ParticleEffect::play() {
    playing_ = true;
    time_ = 0;
}

void ParticleEffect::stop() {
    playing_ = false;
}

void ParticleEffect::onFrame() {
    if (!playing_) return;
    time_ += scene().clock().delta();
    if (!loop && time_ >= duration) playing_ = false;
}

}  // namespace sl
