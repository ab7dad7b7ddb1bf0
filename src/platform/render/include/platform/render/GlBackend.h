// The OpenGL ES 3.0 back end of the Renderer: owns the GL programs, meshes and
// buffers, and draws one frame into the framebuffer that is bound, at the size
// of the world's Screen: the main camera's view (the sea, the meshes instanced
// by model and shading, trails, particles, debug markers), then the canvases
// and the overlay labels. Made and used only while a GLES 3.0 context is
// current on this thread. Buffers only grow, so a steady frame allocates nothing.
// A material's main texture is uploaded when first drawn and again after each
// apply(), never on a frame where its pixels did not change.
#pragma once

#include "platform/core/Types.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class FontAtlas;
class UiPainter;
class World;
class WritableTexture;

class GlBackend {
public:
    explicit GlBackend(World& world);
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // Checks the context and builds the GL resources; false (logged) when GLES 3.0 is not there.
    bool start();
    // Releases every GL resource (the context must still be current).
    void stop();

    Renderer::Stats drawFrame(Renderer& renderer);
    // Reads the bound framebuffer back and writes a PNG (false and logged on failure).
    bool writePng(const std::string& path);

    // One drawn copy of a model: its world matrix, colour and shading inputs.
    struct Instance {
        float matrix[16];
        float color[4];
        // x: flash towards white (0..1), y, z, w: the material's look parameters.
        float params[4];
    };
    // A vertex of the trail ribbons and debug lines.
    struct FlatVertex {
        float x, y, z;
        float r, g, b, a;
    };
    // A particle: centre, size in world units, colour.
    struct PointVertex {
        float x, y, z, size;
        float r, g, b, a;
    };

private:
    struct Model {
        unsigned vao = 0;
        unsigned vbo = 0;
        int vertexCount = 0;
        int revision = -1;
    };

    // A mesh with a main texture: drawn in its own call with the texture bound.
    struct Textured {
        int modelId = 0;
        int look = 0;
        unsigned textureId = 0;
        Instance instance{};
    };
    // A main texture on the GPU; the weak pointer tells when the texture is gone.
    struct GpuTexture {
        const WritableTexture* key = nullptr;
        std::weak_ptr<const WritableTexture> source;
        unsigned id = 0;
        int appliedCount = -1;
    };

    // A look's program, built when first used and again when the look is replaced.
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

    Model* model(int id);
    // The look's program (null, logged once, when it does not build).
    LookProgram* lookProgram(int look, bool textured);
    // The GL texture of a material's main texture, uploaded when its pixels were applied anew.
    unsigned texture(const std::shared_ptr<WritableTexture>& source);
    void dropGoneTextures();
    void collectMeshes(Renderer& renderer, double now);
    void drawMeshes(const Mat4& viewProjection, Vec3 cameraPosition, Renderer::Stats& stats);
    void collectTrails(Renderer& renderer);
    void collectParticles(Renderer& renderer);
    void collectDebug();
    void drawFlat(const Mat4& viewProjection, Renderer::Stats& stats);
    void drawPoints(const Mat4& viewProjection, float pixelsPerUnit, Renderer::Stats& stats);
    void drawUi(Renderer::Stats& stats);
    void push(int modelId, int look, const Mat4& matrix, Color color, float flash, Vec3 parameters);
    void drawInstances(const Model& m, const Instance* data, std::size_t count, std::size_t& offset,
                       Renderer::Stats& stats);

    World& world_;
    bool started_ = false;
    int width_ = 0;
    int height_ = 0;

    // Per look: the plain program at 2 * id, the textured one after it.
    std::vector<std::unique_ptr<LookProgram>> looks_;
    std::vector<int> lookOrder_;
    GlProgram flatProgram_;
    GlProgram pointProgram_;
    GlProgram uiProgram_;
    std::vector<Model> models_;
    // Instances per look, then per model.
    std::vector<std::vector<std::vector<Instance>>> buckets_;
    std::vector<Textured> textured_;
    std::vector<GpuTexture> textures_;
    int frameUploads_ = 0;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceBytes_ = 0;

    std::vector<FlatVertex> trailVertices_;
    std::vector<FlatVertex> lineVertices_;
    unsigned flatVao_ = 0;
    unsigned flatVbo_ = 0;
    std::size_t flatBytes_ = 0;

    std::vector<PointVertex> points_;
    unsigned pointVao_ = 0;
    unsigned pointVbo_ = 0;
    std::size_t pointBytes_ = 0;

    std::unique_ptr<FontAtlas> atlas_;
    std::unique_ptr<UiPainter> ui_;
    unsigned atlasTexture_ = 0;
    unsigned uiVao_ = 0;
    unsigned uiVbo_ = 0;
    std::size_t uiBytes_ = 0;
};

} // namespace platform
