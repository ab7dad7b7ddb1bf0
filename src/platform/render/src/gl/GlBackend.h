// The OpenGL ES 3.0 back end: draws a frame packet into the framebuffer that
// is bound, in the packet's order: the batches (each look with its own
// program, each model one instanced call), the trails and debug lines, the
// particles, then the UI. Keeps the models, textures and font atlas the
// packets sent; uniform locations are looked up once per program. Made and
// used only while a GLES 3.0 context is current on this thread. Buffers only
// grow, and the instances go to two buffers in turn, so the next frame's logic
// and upload run while the rasterizer finishes the last and a steady frame allocates nothing.
#pragma once

#include "GlProgram.h"
#include "platform/render/FramePacket.h"
#include "platform/render/RenderBackend.h"

#include <memory>
#include <vector>

namespace platform {

class GlBackend : public RenderBackend {
public:
    GlBackend() = default;
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    bool start() override;
    void stop() override;
    void draw(const FramePacket& packet) override;
    bool readPixels(Pixels& out) override;
    void finish() override;

private:
    struct Model {
        unsigned vao = 0;
        unsigned vbo = 0;
        int vertexCount = 0;
    };
    // A look's program and its uniforms, built when first used and again when the look is replaced.
    struct LookProgram {
        GlProgram program;
        int revision = -1;
        bool failed = false;
        int viewProjection = -1;
        int camera = -1;
        int time = -1;
        int realTime = -1;
        int texture = -1;
    };
    struct Texture {
        int id = -1;
        unsigned name = 0;
    };

    void send(const FramePacket& packet);
    // The look's program (null, logged once, when it does not build).
    LookProgram* lookProgram(int look, bool textured);
    void drawBatches(const FramePacket& packet);
    void drawFlat(const FramePacket& packet);
    void drawPoints(const FramePacket& packet);
    void drawUi(const FramePacket& packet);

    bool started_ = false;
    int width_ = 0;
    int height_ = 0;

    GlProgram flatProgram_;
    GlProgram pointProgram_;
    GlProgram uiProgram_;
    int flatViewProjection_ = -1;
    int pointViewProjection_ = -1;
    int pointPixelsPerUnit_ = -1;
    int uiScreen_ = -1;
    int uiAtlas_ = -1;
    // Per look: the plain program at 2 * id, the textured one after it.
    std::vector<std::unique_ptr<LookProgram>> looks_;
    std::vector<Model> models_;
    std::vector<Texture> textures_;
    // Two instance buffers in turn: a frame writes the one the last frame's
    // draws do not read, so it neither waits for them nor takes new storage.
    unsigned instanceBuffers_[2] = {0, 0};
    std::size_t instanceBytes_[2] = {0, 0};
    int instanceTurn_ = 0;
    unsigned instanceBuffer_ = 0;
    unsigned flatVao_ = 0;
    unsigned flatVbo_ = 0;
    std::size_t flatBytes_ = 0;
    unsigned pointVao_ = 0;
    unsigned pointVbo_ = 0;
    std::size_t pointBytes_ = 0;
    unsigned uiVao_ = 0;
    unsigned uiVbo_ = 0;
    std::size_t uiBytes_ = 0;
    unsigned atlasTexture_ = 0;
    int atlasRevision_ = -1;
};

} // namespace platform
