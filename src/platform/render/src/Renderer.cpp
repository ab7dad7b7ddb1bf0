// Drawing stage and the registry of drawing components: the frame builder
// makes the packet, the back end draws it; this keeps what exists either way.
#include "platform/render/Renderer.h"

#include "FrameBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/PerWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Pixels.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/TrailRenderer.h"

#include <stb_image_write.h>

#include <algorithm>

namespace platform {

namespace {

// Keeps the drawing components and runs the drawing stage: draw() lets the frame builder fill
// packet_ from them and hands it to the back end. Without a back end, draw() still counts the
// frame but builds nothing. frameReady_ is set once a frame is drawn and cleared by start() and
// stop(), so pixels of an earlier back end are never asked for. Cameras are held by plain pointer
// and must be removed before they are destroyed.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* bytes = static_cast<unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

PerWorld<Renderer*> worldRenderer{nullptr};

} // namespace

Renderer::Renderer(World& world) : System(world), builder_(std::make_unique<FrameBuilder>(world)) {
    worldRenderer.in(world) = this;
}

Renderer::~Renderer() {
    stop();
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

// The first enabled camera with the tag wins, in order of registration; null if there is none.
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
    if (backend_) {
        stats_ = builder_->build(*this, packet_);
        backend_->draw(packet_);
        frameReady_ = true;
    }
}

bool Renderer::start(std::unique_ptr<RenderBackend> backend) {
    if (backend == nullptr) {
        Log::error("drawing: no back end to draw with");
        return false;
    }
    // A null back end is refused before this point and leaves the running one alone. From here on
    // the old one is gone, so if the new one fails to start, drawing stays stopped.
    stop();
    if (!backend->start()) {
        return false;
    }
    backend_ = std::move(backend);
    builder_->reset();
    frameReady_ = false;
    return true;
}

void Renderer::stop() {
    if (backend_) {
        backend_->stop();
        backend_.reset();
    }
    frameReady_ = false;
    stats_ = {};
}

bool Renderer::readPixels(Pixels& out) {
    return backend_ && frameReady_ && backend_->readPixels(out);
}

void Renderer::finish() {
    if (backend_) {
        backend_->finish();
    }
}

// Returns an empty string on success and the reason otherwise; png is empty after any failure.
std::string Renderer::encodePng(std::vector<unsigned char>& png) {
    // appendBytes() adds to the end, so bytes left from an earlier call would come before the PNG
    // header.
    png.clear();
    if (!backend_ || !frameReady_) {
        return backend_ ? "no frame has been drawn"
                        : "no frame has been drawn (drawing is not started)";
    }
    Pixels pixels;
    if (!backend_->readPixels(pixels) || pixels.width <= 0 || pixels.height <= 0) {
        return "the frame could not be read back";
    }
    // Rows run bottom-up, PNG rows top-down; the picture is opaque.
    const std::size_t stride = static_cast<std::size_t>(pixels.width) * 4;
    // Swaps rows from the outside in, stopping at half: with a height of 5, rows 0 and 4 then 1
    // and 3 change places and row 2 stays.
    for (int y = 0; y < pixels.height / 2; ++y) {
        auto* top = pixels.rgba.data() + stride * static_cast<std::size_t>(y);
        auto* bottom =
            pixels.rgba.data() + stride * static_cast<std::size_t>(pixels.height - 1 - y);
        std::swap_ranges(top, top + stride, bottom);
    }
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) {
        pixels.rgba[i] = 255;
    }
    if (stbi_write_png_to_func(appendBytes, &png, pixels.width, pixels.height, 4,
                               pixels.rgba.data(), static_cast<int>(stride)) == 0) {
        png.clear();
        return "the PNG could not be encoded";
    }
    return {};
}

// These are references to the live lists: enabling or disabling a component while walking one
// changes it during the loop.
const std::vector<MeshRenderer*>& Renderer::meshRenderers() const {
    return meshes_.items();
}
const std::vector<TrailRenderer*>& Renderer::trails() const {
    return trails_.items();
}
const std::vector<ParticleEffect*>& Renderer::effects() const {
    return effects_.items();
}

// Copies come and go by the thousand: their slot makes both ends constant time.
void Renderer::add(MeshRenderer& renderer) {
    meshes_.add(renderer);
}
void Renderer::remove(MeshRenderer& renderer) {
    meshes_.remove(renderer);
}
void Renderer::add(TrailRenderer& trail) {
    trails_.add(trail);
}
void Renderer::remove(TrailRenderer& trail) {
    trails_.remove(trail);
}
void Renderer::add(ParticleEffect& effect) {
    effects_.add(effect);
}
void Renderer::remove(ParticleEffect& effect) {
    effects_.remove(effect);
}

} // namespace platform
