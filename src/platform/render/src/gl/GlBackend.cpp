// The GLES 3.0 back end: resources from the packet, the passes in drawing order, the read back.
#include "GlBackend.h"

#include "GlShaders.h"
#include "platform/core/Log.h"
#include "platform/render/LookLibrary.h"
#include "platform/render/MeshData.h"
#include "platform/render/Pixels.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

namespace platform {

namespace {

// Main textures bind to their own unit, so the font atlas on unit 0 stays put.
constexpr int kMainTextureUnit = 1;

using Instance = FramePacket::Instance;
using FlatVertex = FramePacket::FlatVertex;
using Point = FramePacket::Point;
using UiVertex = FramePacket::UiVertex;

// Uploads a stream of vertices into a buffer that only grows, orphaning it so
// the driver never waits for the last frame's draws.
template <class T> void upload(unsigned buffer, std::size_t& capacity, const std::vector<T>& data) {
    // The capacity belongs to this one buffer and has to be passed with it each time. Growth at
    // least doubles: with 1000 bytes held and 1200 needed, 2000 are allocated. The storage is
    // replaced even when the size stays the same, which is what detaches it from draws still in
    // flight.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::size_t bytes = data.size() * sizeof(T);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
    }
}

// The pointer is taken from the buffer bound to GL_ARRAY_BUFFER at this moment and recorded in the
// bound vertex array, so both must be bound before the call.
void attribute(GLuint index, int size, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

std::unique_ptr<RenderBackend> RenderBackend::gles() {
    return std::make_unique<GlBackend>();
}

// Stopping deletes GL objects, so the context has to be current when a started back end is
// destroyed.
GlBackend::~GlBackend() {
    stop();
}

// Needs a current GL context on the calling thread. Failures after the version check go through
// stop(), which frees whatever was already made, so a later start() begins from nothing.
bool GlBackend::start() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        Log::error("drawing: no GL context is current on this thread");
        return false;
    }
    int major = 0;
    // An ES context reports a text such as "OpenGL ES 3.2", which gives major 3. A desktop version
    // text lacks that prefix, matches nothing and is refused.
    if (std::sscanf(version, "OpenGL ES %d", &major) != 1 || major < 3) {
        Log::error("drawing: the context offers \"{}\", not OpenGL ES 3.0", version);
        return false;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::info("drawing: {} on {}", version, renderer != nullptr ? renderer : "?");
    if (!flatProgram_.build("flat", GlShaders::kFlatVertex, GlShaders::kFlatFragment) ||
        !pointProgram_.build("particles", GlShaders::kPointVertex, GlShaders::kPointFragment) ||
        !uiProgram_.build("ui", GlShaders::kUiVertex, GlShaders::kUiFragment)) {
        stop();
        return false;
    }
    flatViewProjection_ = flatProgram_.uniform("u_viewProjection");
    pointViewProjection_ = pointProgram_.uniform("u_viewProjection");
    pointPixelsPerUnit_ = pointProgram_.uniform("u_pixelsPerUnit");
    uiScreen_ = uiProgram_.uniform("u_screen");
    uiAtlas_ = uiProgram_.uniform("u_atlas");
    // Only the names are made here; drawBatches allocates the storage once it knows how much it
    // needs.
    glGenBuffers(2, instanceBuffers_);

    glGenVertexArrays(1, &flatVao_);
    glGenBuffers(1, &flatVbo_);
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    // The vertex array remembers buffer and layout, so the drawing passes only bind it. Refilling
    // the same buffer name later keeps these pointers valid.
    attribute(0, 3, sizeof(FlatVertex), 0);
    attribute(1, 4, sizeof(FlatVertex), offsetof(FlatVertex, r));

    glGenVertexArrays(1, &pointVao_);
    glGenBuffers(1, &pointVbo_);
    glBindVertexArray(pointVao_);
    glBindBuffer(GL_ARRAY_BUFFER, pointVbo_);
    attribute(0, 4, sizeof(Point), 0);
    attribute(1, 4, sizeof(Point), offsetof(Point, r));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    attribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, x));
    attribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, u));
    attribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, r));
    attribute(3, 2, sizeof(UiVertex), offsetof(UiVertex, lx));
    attribute(4, 2, sizeof(UiVertex), offsetof(UiVertex, hx));
    attribute(5, 2, sizeof(UiVertex), offsetof(UiVertex, radius));
    glBindVertexArray(0);
    glGenTextures(1, &atlasTexture_);
    // GL keeps an error until it is read, so one check covers the calls above.
    if (glGetError() != GL_NO_ERROR) {
        Log::error("drawing: the GL resources could not be made");
        stop();
        return false;
    }
    // Set last, because draw, readPixels and finish take it as the sign that every resource
    // exists.
    started_ = true;
    return true;
}

// May be called repeatedly and after a start that failed halfway, which is why the guard looks at
// object names as well as started_. GL ignores deletion of name 0, so resources never made need no
// separate tests.
void GlBackend::stop() {
    if (!started_ && instanceBuffers_[0] == 0 && flatProgram_.id() == 0) {
        return;
    }
    for (Model& m : models_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
    }
    models_.clear();
    for (Texture& t : textures_) {
        glDeleteTextures(1, &t.name);
    }
    textures_.clear();
    const unsigned buffers[] = {instanceBuffers_[0], instanceBuffers_[1], flatVbo_, pointVbo_,
                                uiVbo_};
    glDeleteBuffers(5, buffers);
    const unsigned arrays[] = {flatVao_, pointVao_, uiVao_};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &atlasTexture_);
    instanceBuffers_[0] = instanceBuffers_[1] = instanceBuffer_ = 0;
    // The byte counts must be cleared with the buffers. A new buffer has no storage, and a stale
    // count would make drawBatches skip its allocation.
    instanceBytes_[0] = instanceBytes_[1] = 0;
    flatVbo_ = pointVbo_ = uiVbo_ = flatVao_ = pointVao_ = uiVao_ = 0;
    atlasTexture_ = 0;
    // Forgetting the uploaded revision makes send load the atlas again after a restart.
    atlasRevision_ = -1;
    flatBytes_ = pointBytes_ = uiBytes_ = 0;
    looks_.clear();
    flatProgram_.release();
    pointProgram_.release();
    uiProgram_.release();
    started_ = false;
}

// Brings the GL objects up to date with the packet before anything is drawn. Dropped textures are
// removed before new ones are handled, so an id that appears in both lists gets a fresh texture
// instead of losing the one just made.
void GlBackend::send(const FramePacket& packet) {
    for (const FramePacket::Mesh& mesh : packet.meshes) {
        const auto id = static_cast<std::size_t>(mesh.model);
        // Models are indexed directly by id. Ids skipped by the resize keep a vao of 0, which
        // drawBatches takes as not loaded.
        if (id >= models_.size()) {
            models_.resize(id + 1);
        }
        Model& m = models_[id];
        // A model sent again keeps its names and only has its contents replaced.
        if (m.vao == 0) {
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
        }
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        const auto& v = mesh.data->vertices();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)),
                     v.data(), GL_STATIC_DRAW);
        attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
        attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
        attribute(2, 3, sizeof(MeshVertex), offsetof(MeshVertex, color));
        attribute(3, 1, sizeof(MeshVertex), offsetof(MeshVertex, paint));
        attribute(10, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
        // Attributes 4 to 9 hold the matrix, colour and parameters of a copy and advance once per
        // instance. Their pointers are left to drawBatches, since the buffer and offset change
        // from batch to batch.
        for (GLuint i = 4; i <= 9; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        glBindVertexArray(0);
        m.vertexCount = static_cast<int>(v.size());
    }
    for (int id : packet.droppedTextures) {
        std::erase_if(textures_, [id](Texture& t) {
            if (t.id != id) {
                return false;
            }
            glDeleteTextures(1, &t.name);
            return true;
        });
    }
    for (const FramePacket::Texture& t : packet.textures) {
        auto found = std::find_if(textures_.begin(), textures_.end(),
                                  [&](const Texture& have) { return have.id == t.id; });
        glActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
        // Storage is allocated only when an id is first seen; later packets overwrite it in place.
        // An id therefore has to keep its width, height and mipmap setting until it is dropped.
        if (found == textures_.end()) {
            Texture made{t.id, 0};
            glGenTextures(1, &made.name);
            glBindTexture(GL_TEXTURE_2D, made.name);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
            // A mipmap filter on a texture with only its base level would make it incomplete and
            // unusable for sampling, so the filter follows the mipmaps flag.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            t.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            textures_.push_back(made);
            found = textures_.end() - 1;
        }
        glBindTexture(GL_TEXTURE_2D, found->name);
        // Rows of four-byte pixels are multiples of 4 at any width, so this alignment fits. It is
        // set each time because the atlas upload below changes it.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        t.pixels);
        // The smaller levels are derived from the base level, so they are rebuilt after every
        // upload.
        if (t.mipmaps) {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        glActiveTexture(GL_TEXTURE0);
    }
    // The atlas is uploaded only when its revision differs from the one held. The full
    // glTexImage2D call lets a new revision have another size.
    if (packet.atlas.pixels != nullptr && packet.atlas.revision != atlasRevision_) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        // Atlas rows are one byte per pixel. With an alignment of 4, a row 5 wide would be read as
        // 8 bytes and the image would skew.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, packet.atlas.width, packet.atlas.height, 0, GL_RED,
                     GL_UNSIGNED_BYTE, packet.atlas.pixels);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        atlasRevision_ = packet.atlas.revision;
    }
}

// Returns the program for a look, building it on first use or after its revision changed, or null
// if the look is unknown or does not build. The result is owned by looks_ and lasts until its slot
// is rebuilt or stop() runs.
GlBackend::LookProgram* GlBackend::lookProgram(int look, bool textured) {
    if (look < 0 || look >= LookLibrary::count()) {
        return nullptr;
    }
    // Each look has two slots, plain and textured: look 3 uses 6 and 7.
    const auto index = static_cast<std::size_t>(look) * 2 + (textured ? 1 : 0);
    if (index >= looks_.size()) {
        looks_.resize(index + 1);
    }
    auto& slot = looks_[index];
    const int revision = LookLibrary::revision(look);
    // A failed build is remembered with its revision, so a broken shader is compiled once and not
    // on every frame; changing the look's revision gives it another try.
    if (slot && slot->revision == revision) {
        return slot->failed ? nullptr : slot.get();
    }
    slot = std::make_unique<LookProgram>();
    slot->revision = revision;
    const Look& source = *LookLibrary::look(look);
    const std::string vertex =
        GlShaders::look(GlShaders::kLookVertexPrelude, source.vertexShader, textured);
    const std::string fragment =
        GlShaders::look(GlShaders::kLookFragmentPrelude, source.fragmentShader, textured);
    const std::string name = LookLibrary::name(look) + (textured ? " (textured)" : "");
    if (!slot->program.build(name, vertex.c_str(), fragment.c_str())) {
        slot->failed = true;
        return nullptr;
    }
    slot->viewProjection = slot->program.uniform("u_viewProjection");
    slot->camera = slot->program.uniform("u_camera");
    slot->time = slot->program.uniform("u_time");
    slot->realTime = slot->program.uniform("u_realTime");
    slot->texture = slot->program.uniform("u_texture");
    return slot.get();
}

// Draws the batches in packet order, one instanced call each. GL state is switched only when the
// look or the textured flag changes, and the state later passes count on is restored at the end.
void GlBackend::drawBatches(const FramePacket& packet) {
    if (packet.batches.empty()) {
        return;
    }
    // One upload of every copy, into the buffer of this frame's turn.
    instanceTurn_ = 1 - instanceTurn_;
    // The two buffers take turns so that this upload does not write into the one the previous
    // drawn frame may still be reading.
    instanceBuffer_ = instanceBuffers_[instanceTurn_];
    std::size_t& capacity = instanceBytes_[instanceTurn_];
    const std::size_t bytes = packet.instances.size() * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Unlike upload(), storage is replaced only when it is too small; otherwise the bytes are
    // overwritten in place.
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), packet.instances.data());
    const FramePacket::View& view = packet.view;
    // The starting values pair with a null program, so a batch with look -1 and no texture is
    // skipped, not drawn with leftover state.
    int currentLook = -1;
    bool currentTextured = false;
    LookProgram* program = nullptr;
    for (const FramePacket::Batch& b : packet.batches) {
        const auto id = static_cast<std::size_t>(b.model);
        if (id >= models_.size() || models_[id].vao == 0) {
            continue;
        }
        const bool textured = b.texture >= 0;
        // The textured flag is part of the comparison because the same look has a different
        // program with and without a texture.
        if (b.look != currentLook || textured != currentTextured) {
            currentLook = b.look;
            currentTextured = textured;
            program = lookProgram(b.look, textured);
            const Look* look = LookLibrary::look(b.look);
            // The look is already recorded as current, so the next batches of the same kind are
            // skipped by the null check below without asking for the program again.
            if (program == nullptr || look == nullptr) {
                program = nullptr;
                continue;
            }
            glDepthMask(look->depthWrite ? GL_TRUE : GL_FALSE);
            if (look->depthTest) {
                glEnable(GL_DEPTH_TEST);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
            glUseProgram(program->program.id());
            glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
            glUniform3f(program->camera, view.camera.x, view.camera.y, view.camera.z);
            glUniform1f(program->time, view.time);
            glUniform1f(program->realTime, view.realTime);
            // The location is negative when the linked program does not use the texture.
            if (program->texture >= 0) {
                glUniform1i(program->texture, kMainTextureUnit);
            }
        }
        if (program == nullptr) {
            continue;
        }
        // Blending belongs to the batch and not to the look, so it is set even when the program
        // stays the same.
        if (b.blend) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        if (textured) {
            auto found = std::find_if(textures_.begin(), textures_.end(),
                                      [&](const Texture& t) { return t.id == b.texture; });
            glActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
            // If the id is not loaded, name 0 is bound so that the batch does not pick up the
            // previous batch's texture.
            glBindTexture(GL_TEXTURE_2D, found != textures_.end() ? found->name : 0);
            glActiveTexture(GL_TEXTURE0);
        }
        const Model& m = models_[id];
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // GLES 3.0 has no draw call that takes a first instance, so the attribute pointers are
        // moved instead. A batch with first = 10 starts ten Instance sizes into the buffer.
        const std::size_t offset = static_cast<std::size_t>(b.first) * sizeof(Instance);
        // A matrix attribute takes four consecutive slots, one per column of four floats, so
        // columns sit 16 bytes apart in slots 4 to 7.
        for (GLuint column = 0; column < 4; ++column) {
            attribute(4 + column, 4, sizeof(Instance),
                      offset + offsetof(Instance, matrix) + column * 4 * sizeof(float));
        }
        attribute(8, 4, sizeof(Instance), offset + offsetof(Instance, color));
        attribute(9, 4, sizeof(Instance), offset + offsetof(Instance, params));
        glDrawArraysInstanced(GL_TRIANGLES, 0, m.vertexCount, static_cast<GLsizei>(b.count));
    }
    // The last look may have turned off depth writes or testing, and the last batch blending;
    // trails and particles need testing and blending on.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBindVertexArray(0);
}

void GlBackend::drawFlat(const FramePacket& packet) {
    if (packet.trails.empty() && packet.lines.empty()) {
        return;
    }
    glUseProgram(flatProgram_.id());
    glUniformMatrix4fv(flatViewProjection_, 1, GL_FALSE, &packet.view.viewProjection[0][0]);
    glBindVertexArray(flatVao_);
    // Trails are still hidden by nearer geometry but write no depth, so they do not cut into each
    // other or into the particles drawn later.
    glDepthMask(GL_FALSE);
    if (!packet.trails.empty()) {
        upload(flatVbo_, flatBytes_, packet.trails);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(packet.trails.size()));
    }
    if (!packet.lines.empty()) {
        // Debug lines show through everything, as markers should.
        glDisable(GL_DEPTH_TEST);
        // Trails and lines share one buffer. The upload gives it new storage, so the trail draw
        // already issued keeps its own data.
        upload(flatVbo_, flatBytes_, packet.lines);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(packet.lines.size()));
        glEnable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlBackend::drawPoints(const FramePacket& packet) {
    if (packet.points.empty()) {
        return;
    }
    glUseProgram(pointProgram_.id());
    glUniformMatrix4fv(pointViewProjection_, 1, GL_FALSE, &packet.view.viewProjection[0][0]);
    glUniform1f(pointPixelsPerUnit_, packet.view.pixelsPerUnit);
    glBindVertexArray(pointVao_);
    upload(pointVbo_, pointBytes_, packet.points);
    // Particles are tested against the scene's depth without writing it, so overlapping ones blend
    // instead of hiding each other.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(packet.points.size()));
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlBackend::drawUi(const FramePacket& packet) {
    if (packet.ui.empty()) {
        return;
    }
    // With depth testing off, the order of the vertices alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glUseProgram(uiProgram_.id());
    // Vertices arrive in pixels, so the shader is given the size of the target to place them.
    glUniform2f(uiScreen_, static_cast<float>(width_), static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glUniform1i(uiAtlas_, 0);
    glBindVertexArray(uiVao_);
    upload(uiVbo_, uiBytes_, packet.ui);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(packet.ui.size()));
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

// The size is stored before the early return, so readPixels follows the latest packet and also
// refuses after one without an area. Resources are sent first, then the scene passes run from
// batches to trails and lines to particles, and the UI goes over them.
void GlBackend::draw(const FramePacket& packet) {
    width_ = packet.view.width;
    height_ = packet.view.height;
    if (!started_ || width_ <= 0 || height_ <= 0) {
        return;
    }
    send(packet);
    glViewport(0, 0, width_, height_);
    const Color background = packet.view.clear;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepthf(1.0f);
    // glClear obeys the depth mask, so it must be on here or the old depth values would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque. Drawing alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, while the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Without a scene, the UI is drawn straight onto the clear colour.
    if (packet.view.scene) {
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so of two surfaces at the same depth the later one shows.
        glDepthFunc(GL_LEQUAL);
        drawBatches(packet);
        drawFlat(packet);
        drawPoints(packet);
    }
    drawUi(packet);
    glDisable(GL_DEPTH_TEST);
}

// Reads the area of the last packet drawn, so it belongs after draw() and before the target
// changes. Rows come bottom first, as GL delivers them. On a failed read, out already has its new
// size and its contents should not be used.
bool GlBackend::readPixels(Pixels& out) {
    if (!started_ || width_ <= 0 || height_ <= 0) {
        return false;
    }
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    return glGetError() == GL_NO_ERROR;
}

// Blocks until the GL has completed every command issued so far.
void GlBackend::finish() {
    if (started_) {
        glFinish();
    }
}

} // namespace platform
