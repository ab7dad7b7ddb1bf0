// Drawing: the system the frame loop calls once per frame in its drawing stage.
// Headless runs have no back end and draw nothing; the drawing components
// (Camera, MeshRenderer, TrailRenderer, ParticleEffect, Animator,
// WritableTexture) keep their state all the same, so the game runs identically
// with or without a window. startGl() installs the OpenGL ES 3.0 back end in
// the GL context current on this thread (a window's, or an OffscreenGl);
// from then on draw() draws the main camera's view and the canvases into the
// bound framebuffer at the size of the world's Screen.
#pragma once

#include "platform/core/System.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Camera;
class GlBackend;
class MeshRenderer;
class ParticleEffect;
class TrailRenderer;

class Renderer : public System {
public:
    // What the last drawn frame cost.
    struct Stats {
        // GL draw calls issued.
        int drawCalls = 0;
        // Meshes, particles and UI quads drawn (an instanced call counts each copy).
        int instances = 0;
        // Triangles drawn.
        long long triangles = 0;
        // Main textures sent to the GPU (new, or applied since they were last sent).
        int textureUploads = 0;
    };

    explicit Renderer(World& world);
    ~Renderer() override;

    // Draws the frame (nothing without a back end).
    void draw();
    // Frames the loop asked to draw.
    long long framesDrawn() const { return framesDrawn_; }

    // Creates the GLES 3.0 back end in the context current on this thread.
    // False, with an error log line naming the reason, when GLES 3.0 is not there.
    bool startGl();
    // Releases the GL resources while the context is still current (safe when never started).
    void stopGl();
    bool hasGl() const { return gl_ != nullptr; }

    // Reads the last drawn frame back from the bound framebuffer (call it
    // before a window swaps) and writes it as a PNG. False, with an error log
    // line naming the path, when there is no frame or the file cannot be written.
    bool writePng(const std::string& path);

    Stats stats() const { return stats_; }

    // Registration: drawing components call these while they are enabled on a live object.
    void add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);
    void add(TrailRenderer& trail);
    void remove(TrailRenderer& trail);
    void add(ParticleEffect& effect);
    void remove(ParticleEffect& effect);
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_; }
    const std::vector<TrailRenderer*>& trails() const { return trails_; }
    const std::vector<ParticleEffect*>& effects() const { return effects_; }
    // Cameras join when they are added to an object and leave when they are destroyed.
    void add(Camera& camera);
    void remove(Camera& camera);
    // The first active, enabled camera tagged as the main one, in the order they joined.
    Camera* mainCamera() const;

    // The renderer of the running world, if it has one (for Camera::main).
    static Renderer* running();

private:
    std::unique_ptr<GlBackend> gl_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<TrailRenderer*> trails_;
    std::vector<ParticleEffect*> effects_;
    std::vector<Camera*> cameras_;
    Stats stats_;
    long long framesDrawn_ = 0;
    bool frameReady_ = false;
};

} // namespace platform
