// Drawing stage and the registry of drawing components. The GL work is the
// back end's (GlBackend); this keeps what exists with or without it.
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"
#include "platform/core/PerWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlBackend.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"

#include <algorithm>

namespace platform {

namespace {

template <class T> void addOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}

template <class T> void removeItem(std::vector<T*>& list, T& item) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) {
        list.erase(it);
    }
}

} // namespace

namespace {
PerWorld<Renderer*> worldRenderer{nullptr};
} // namespace

Renderer::Renderer(World& world) : System(world) {
    worldRenderer.in(world) = this;
}

Renderer::~Renderer() {
    worldRenderer.in(world()) = nullptr;
}

Renderer* Renderer::running() {
    return *worldRenderer;
}

void Renderer::add(Camera& camera) {
    cameras_.push_back(&camera);
}

void Renderer::remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

Camera* Renderer::mainCamera() const {
    for (Camera* c : cameras_) {
        if (c->isActiveAndEnabled() && c->object().compareTag(Camera::kMainCameraTag)) {
            return c;
        }
    }
    return nullptr;
}

void Renderer::draw() {
    ++framesDrawn_;
    if (gl_) {
        stats_ = gl_->drawFrame(*this);
        frameReady_ = true;
    }
}

bool Renderer::startGl() {
    if (gl_) {
        return true;
    }
    auto backend = std::make_unique<GlBackend>(world());
    if (!backend->start()) {
        return false;
    }
    gl_ = std::move(backend);
    frameReady_ = false;
    return true;
}

void Renderer::stopGl() {
    if (gl_) {
        gl_->stop();
        gl_.reset();
    }
    frameReady_ = false;
    stats_ = {};
}

bool Renderer::writePng(const std::string& path) {
    if (!gl_ || !frameReady_) {
        Log::error("screenshot {}: no frame has been drawn{}", path,
                   gl_ ? "" : " (drawing is not started)");
        return false;
    }
    return gl_->writePng(path);
}

// Boats come and go by the thousand: their slot makes both ends constant time.
void Renderer::add(MeshRenderer& renderer) {
    if (renderer.slot_ >= 0) {
        return;
    }
    renderer.slot_ = static_cast<int>(meshes_.size());
    meshes_.push_back(&renderer);
}
void Renderer::remove(MeshRenderer& renderer) {
    const int slot = renderer.slot_;
    if (slot < 0 || slot >= static_cast<int>(meshes_.size()) ||
        meshes_[static_cast<std::size_t>(slot)] != &renderer) {
        return;
    }
    MeshRenderer* last = meshes_.back();
    meshes_[static_cast<std::size_t>(slot)] = last;
    last->slot_ = slot;
    meshes_.pop_back();
    renderer.slot_ = -1;
}
void Renderer::add(TrailRenderer& trail) {
    addOnce(trails_, trail);
}
void Renderer::remove(TrailRenderer& trail) {
    removeItem(trails_, trail);
}
void Renderer::add(ParticleEffect& effect) {
    addOnce(effects_, effect);
}
void Renderer::remove(ParticleEffect& effect) {
    removeItem(effects_, effect);
}

} // namespace platform
