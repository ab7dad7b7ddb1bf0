// Drawing: the system the frame loop calls once per frame in its drawing stage.
// Without a back end (headless) it draws nothing and builds nothing; the
// drawing components (Camera, MeshRenderer, TrailRenderer, ParticleEffect,
// Animator, WritableTexture) keep their state all the same, so the game runs
// identically with or without a window. With one (start()), each frame the
// frame builder turns the world into a frame packet and the back end draws it:
// the main camera's view and the canvases at the size of the world's Screen.
#pragma once

#include "platform/core/SlotList.h"
#include "platform/core/System.h"
#include "platform/render/FramePacket.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Camera;
class FrameBuilder;
class MeshRenderer;
class ParticleEffect;
class RenderBackend;
class TrailRenderer;
struct Pixels;

class Renderer : public System {
public:
    // What the last drawn frame cost.
    struct Stats {
        // Draw calls: one per batch, one each for the trails, the debug lines,
        // the particles and the UI when there are any.
        int drawCalls = 0;
        // Meshes, particles and UI quads drawn (an instanced call counts each copy).
        int instances = 0;
        // Triangles drawn.
        long long triangles = 0;
        // Main textures whose pixels went to the back end (new, or applied since).
        int textureUploads = 0;
    };

    explicit Renderer(World& world);
    ~Renderer() override;

    // Builds the frame packet and draws it (nothing without a back end).
    void draw();
    // Frames the loop asked to draw.
    long long framesDrawn() const { return framesDrawn_; }

    // Starts drawing through this back end (the window's, an offscreen
    // context's, a RecordingBackend). False, with an error log line naming
    // the reason, when there is none or it does not start.
    bool start(std::unique_ptr<RenderBackend> backend);
    // Stops the back end and lets it go (safe when never started).
    void stop();
    bool hasBackend() const { return backend_ != nullptr; }
    RenderBackend* backend() const { return backend_.get(); }

    // The last drawn frame's pixels (call it before a window swaps); false
    // when nothing was drawn or the back end has no pixels.
    bool readPixels(Pixels& out);
    // The same, encoded as an opaque PNG (Screenshot writes it to a file).
    // Empty on success, else why there is none.
    std::string encodePng(std::vector<unsigned char>& png);
    // Waits until the back end has drawn everything asked of it.
    void finish();

    Stats stats() const { return stats_; }
    // The last frame's packet.
    const FramePacket& packet() const { return packet_; }

    // Registration: drawing components call these while they are enabled on a live object.
    void add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);
    void add(TrailRenderer& trail);
    void remove(TrailRenderer& trail);
    void add(ParticleEffect& effect);
    void remove(ParticleEffect& effect);
    const std::vector<MeshRenderer*>& meshRenderers() const;
    const std::vector<TrailRenderer*>& trails() const;
    const std::vector<ParticleEffect*>& effects() const;
    // Cameras join when they are added to an object and leave when they are destroyed.
    void add(Camera& camera);
    void remove(Camera& camera);
    // The first active, enabled camera tagged as the main one, in the order they joined.
    Camera* mainCamera() const;

    // The renderer of the running world, if it has one (for Camera::main).
    static Renderer* running();

private:
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<FrameBuilder> builder_;
    FramePacket packet_;
    SlotList<MeshRenderer> meshes_;
    SlotList<TrailRenderer> trails_;
    SlotList<ParticleEffect> effects_;
    std::vector<Camera*> cameras_;
    Stats stats_;
    long long framesDrawn_ = 0;
    bool frameReady_ = false;
};

} // namespace platform
