// Turns the world into the frame packet, with no GL: the main camera's view,
// the mesh renderers as instance batches (one per look, model and texture, in
// the looks' order; a textured mesh in a batch of its own), the debug spheres
// and lines, the trails, the particles and the UI. Remembers what it has
// handed the back end (model revisions, texture pixels) so each is sent once.
// Its scratch lists keep their capacity, so a steady frame allocates nothing.
#pragma once

#include "platform/render/FramePacket.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <vector>

namespace platform {

class FontAtlas;
class UiPainter;
class World;
class WritableTexture;

class FrameBuilder {
public:
    explicit FrameBuilder(World& world);
    ~FrameBuilder();
    FrameBuilder(const FrameBuilder&) = delete;
    FrameBuilder& operator=(const FrameBuilder&) = delete;

    // Forgets what was sent: the next packet sends every model and texture it uses.
    void reset();
    // Fills the packet for this frame and answers what drawing it costs.
    Renderer::Stats build(const Renderer& renderer, FramePacket& packet);

private:
    struct Copy {
        int model = -1;
        int look = 0;
        int texture = -1;
        FramePacket::Instance instance{};
    };
    // A main texture handed to the back end; the weak pointer tells when it is gone.
    struct SentTexture {
        const WritableTexture* key = nullptr;
        std::weak_ptr<const WritableTexture> source;
        int id = -1;
        int applied = -1;
    };

    void view(const Renderer& renderer, FramePacket& packet) const;
    void meshes(const Renderer& renderer, FramePacket& packet);
    // The model a copy draws: its far model when it is small on the screen.
    int levelOfDetail(int model, const Mat4& m, const FramePacket::View& view) const;
    void debug(FramePacket& packet);
    void batches(FramePacket& packet, Renderer::Stats& stats);
    void push(int look, int model, const FramePacket::Instance& instance);
    // The id of a main texture, listing its pixels in the packet when they are new.
    int texture(const std::shared_ptr<WritableTexture>& source, FramePacket& packet);
    void dropGoneTextures(FramePacket& packet);
    // The model's triangles, listing its vertices in the packet when the back end lacks them.
    int sendModel(int model, FramePacket& packet);

    World& world_;
    // Copies without a texture, per look, then per model.
    std::vector<std::vector<std::vector<FramePacket::Instance>>> buckets_;
    std::vector<Copy> textured_;
    std::vector<int> lookOrder_;
    // Per model id: the revision the back end has, or -1.
    std::vector<int> sentModels_;
    std::vector<SentTexture> textures_;
    int nextTextureId_ = 0;
    std::unique_ptr<FontAtlas> atlas_;
    std::unique_ptr<UiPainter> painter_;
};

} // namespace platform
