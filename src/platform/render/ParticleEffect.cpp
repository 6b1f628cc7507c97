/*
 * Runs an effect's clock and hands each frame's time to its particle simulation. Activation
 * registers the effect in the live set, where the render list finds it; deactivation and
 * destruction take it out. onFrame() keeps stepping after the playing ends until the last particle
 * has died.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/LiveSet.h"

namespace sl {

void ParticleEffect::play() {
    playing_ = true;
    time_ = 0;
    simulation_.restart(config.seed, plays_++);
}

void ParticleEffect::stop() {
    playing_ = false;
}

void ParticleEffect::clear() {
    playing_ = false;
    simulation_.clear();
}

ParticleEffect::~ParticleEffect() {
    LiveSet<ParticleEffect>::remove(this);
}

void ParticleEffect::onActivate() {
    LiveSet<ParticleEffect>::add(this);
    if (playOnActivate) play();
}

void ParticleEffect::onDeactivate() {
    LiveSet<ParticleEffect>::remove(this);
    clear();
}

void ParticleEffect::onFrame() {
    const float dt = scene().clock().delta();
    const bool emitting = playing_;
    const float from = time_;
    if (playing_) {
        time_ += dt;
        if (!loop && time_ >= duration) playing_ = false;
    }
    if (!emitting && simulation_.particles().empty()) return;
    // A one-shot effect emits nothing past its end, even inside the frame that crosses it.
    const float span = loop ? dt : std::max(0.0f, std::min(dt, duration - from));
    // With duration 1, from 0.98 and dt 0.05, span is 0.02: that much is stepped emitting, the
    // other 0.03 only moves particles.
    if (span < dt && emitting) {
        simulation_.step(config, span, from, 0.0f, true, owner().worldMatrix());
        simulation_.step(config, dt - span, from + span, 0.0f, false, owner().worldMatrix());
    } else {
        simulation_.step(config, dt, from, loop ? duration : 0.0f, emitting, owner().worldMatrix());
    }
}

}  // namespace sl
