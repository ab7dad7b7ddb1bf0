// Particle effect play state measured in game time.
#include "platform/render/ParticleEffect.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace platform {

// Tracks an effect by comparing game time with the moment of the last play(), so nothing has to be
// updated per frame. playCount_ rises on every play(), even during a run.
void ParticleEffect::play() {
    ++playCount_;
    playing_ = true;
    startedAt_ = world().time().time();
}

void ParticleEffect::stop() {
    playing_ = false;
}

bool ParticleEffect::isPlaying() const {
    if (!playing_ || !isActiveAndEnabled()) {
        return false;
    }
    // A loop ignores duration; otherwise a 2 second effect started at 10 has ended at 12.
    return loop || world().time().time() - startedAt_ < static_cast<double>(duration);
}

float ParticleEffect::elapsed() const {
    return playCount_ == 0 ? 0.0f : static_cast<float>(world().time().time() - startedAt_);
}

void ParticleEffect::onEnable() {
    world().system<Renderer>().add(*this);
}

void ParticleEffect::onDisable() {
    world().system<Renderer>().remove(*this);
}

} // namespace platform
