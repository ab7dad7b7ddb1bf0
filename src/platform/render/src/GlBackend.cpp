// The GLES 3.0 back end: frame setup, the passes in drawing order, the read back.
#include "platform/render/GlBackend.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/LookLibrary.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UiPainter.h"
#include "platform/render/WritableTexture.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Shown where nothing is drawn: a scene without a camera (the menu) gets deep navy.
constexpr Color kNoCameraBackground{0.07f, 0.13f, 0.22f, 1.0f};
// How long a damage trigger flashes and shakes its model, in seconds of game time.
constexpr float kFlashTime = 0.3f;
// Main textures bind to their own unit, so the canvases' font atlas on unit 0 stays put.
constexpr int kMainTextureUnit = 1;

// Put before every look's shaders (Look.h tells what they may use).
const char* const kLookVertexPrelude = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_color;
layout(location = 3) in float a_paint;
layout(location = 4) in vec4 i_m0;
layout(location = 5) in vec4 i_m1;
layout(location = 6) in vec4 i_m2;
layout(location = 7) in vec4 i_m3;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec4 i_params;
layout(location = 10) in vec2 a_uv;
uniform mat4 u_viewProjection;
uniform vec3 u_camera;
uniform float u_time;
uniform float u_realTime;
mat4 instanceMatrix() { return mat4(i_m0, i_m1, i_m2, i_m3); }
vec3 paintedColor() { return mix(a_color, i_color.rgb * a_color, a_paint); }
vec3 flashed(vec3 c) { return mix(c, vec3(1.0, 0.96, 0.85), i_params.x); }
#line 1
)";

const char* const kLookFragmentPrelude = R"(
precision mediump float;
uniform highp float u_time;
uniform highp float u_realTime;
#ifdef TEXTURED
uniform sampler2D u_texture;
#endif
out vec4 o_color;
#line 1
)";

// Joins one shader stage in the order GLSL demands: #version must come before anything else, and
// TEXTURED must be defined before the prelude, which tests it. lookProgram() passes the same flag
// for both stages, so they agree on whether a texture exists.
std::string lookSource(const char* prelude, const std::string& body, bool textured) {
    std::string source = "#version 300 es\n";
    if (textured) {
        source += "#define TEXTURED 1\n";
    }
    source += prelude;
    source += body;
    return source;
}

// Positions arrive already in world space, so there is no model matrix. Trails and debug lines
// share this program.
const char* const kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

const char* const kFlatFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

const char* const kPointVertex = R"(#version 300 es
layout(location = 0) in vec4 a_point;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform float u_pixelsPerUnit;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_point.xyz, 1.0);
    gl_PointSize = clamp(a_point.w * u_pixelsPerUnit / max(gl_Position.w, 0.01), 1.0, 255.0);
}
)";

// Cuts a soft disc out of the square point sprite: d is 0 at the centre and 1 at the edge
// midpoints. Alpha is full up to d = 0.6 and fades to nothing at 1, so the corners vanish too.
const char* const kPointFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() {
    float d = length(gl_PointCoord - vec2(0.5)) * 2.0;
    float a = 1.0 - smoothstep(0.6, 1.0, d);
    o_color = vec4(v_color.rgb, v_color.a * a);
}
)";

// Positions come in screen pixels with the origin at the bottom left: on a screen 1280 wide, x =
// 320 becomes 320 / 1280 * 2 - 1 = -0.5. The other attributes pass through to the fragment stage.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec2 a_half;
layout(location = 5) in vec2 a_shape;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec2 v_half;
out vec2 v_shape;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_half = a_half;
    v_shape = a_shape;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec2 v_half;
in vec2 v_shape;
uniform sampler2D u_atlas;
out vec4 o_color;
void main() {
    float alpha;
    if (v_shape.y > 0.5) {
        alpha = texture(u_atlas, v_uv).r;
    } else {
        float r = min(v_shape.x, min(v_half.x, v_half.y));
        vec2 q = abs(v_local) - (v_half - vec2(r));
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
        alpha = clamp(0.5 - d, 0.0, 1.0);
    }
    o_color = vec4(v_color.rgb, v_color.a * alpha);
}
)";

// Output callback for stb_image_write. It appends instead of assigning because the encoder may
// hand over its output in several pieces.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* bytes = static_cast<unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Uploads a stream of vertices into a buffer that only grows.
template <class T> void upload(unsigned buffer, std::size_t& capacity, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::size_t bytes = data.size() * sizeof(T);
    if (bytes > capacity) {
        // At least doubles, so a slowly growing stream reallocates rarely: from 1000 bytes, a need
        // of 1200 gives 2000 and a need of 5000 gives 5000. The buffer keeps its name, so the
        // attribute pointers stored in the vertex array stay valid.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) {
        // Writes from the start of the buffer each time, so an upload replaces the one before it.
        // An empty vector writes nothing.
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
    }
}

// Records the bound array buffer in the bound vertex array, so both must be bound before this is
// called. The offset is a byte position in that buffer, passed as a pointer because the GL
// signature wants one.
void attribute(GLuint index, int size, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

// A small stable hash for the particles' directions.
float hash01(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    // Keeps 24 bits because a float holds every integer of that size exactly. The result runs from
    // 0 to 1 with both ends included, and the input 0 gives 0.
    return static_cast<float>(x & 0xFFFFFFU) / static_cast<float>(0xFFFFFFU);
}

} // namespace

// Makes no GL calls; the resources wait for start(), which needs a current context.
GlBackend::GlBackend(World& world) : world_(world) {}

GlBackend::~GlBackend() {
    stop();
}

// Must run with the GL context current on the calling thread. On failure it frees what it had made
// and returns false, and drawFrame() then returns empty stats because started_ is still false.
bool GlBackend::start() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        Log::error("drawing: no GL context is current on this thread");
        return false;
    }
    int major = 0;
    // Reads the major number out of the version text: "OpenGL ES 3.2 ..." gives 3 and passes,
    // while 2.0 fails. Text without this exact beginning, such as that of desktop GL, matches
    // nothing and is refused as well.
    if (std::sscanf(version, "OpenGL ES %d", &major) != 1 || major < 3) {
        Log::error("drawing: the context offers \"{}\", not OpenGL ES 3.0", version);
        return false;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::info("drawing: {} on {}", version, renderer != nullptr ? renderer : "?");
    if (!flatProgram_.build("flat", kFlatVertex, kFlatFragment) ||
        !pointProgram_.build("particles", kPointVertex, kPointFragment) ||
        !uiProgram_.build("ui", kUiVertex, kUiFragment)) {
        stop();
        return false;
    }
    // Gets no attribute setup here, unlike the buffers below: drawInstances() points the instance
    // attributes into it anew for each draw.
    glGenBuffers(1, &instanceBuffer_);

    // The attribute layouts are stored once in each vertex array, so the draw methods just bind
    // the array. The indexes and sizes must match the layout locations in the shaders above.
    glGenVertexArrays(1, &flatVao_);
    glGenBuffers(1, &flatVbo_);
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    attribute(0, 3, sizeof(FlatVertex), 0);
    // Reads four floats starting at r, so the color fields have to lie next to each other in the
    // vertex struct.
    attribute(1, 4, sizeof(FlatVertex), offsetof(FlatVertex, r));

    glGenVertexArrays(1, &pointVao_);
    glGenBuffers(1, &pointVbo_);
    glBindVertexArray(pointVao_);
    glBindBuffer(GL_ARRAY_BUFFER, pointVbo_);
    attribute(0, 4, sizeof(PointVertex), 0);
    attribute(1, 4, sizeof(PointVertex), offsetof(PointVertex, r));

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

    atlas_ = std::make_unique<FontAtlas>();
    // The painter is built on the atlas object, so the atlas must outlive it; stop() resets them
    // in that order.
    ui_ = std::make_unique<UiPainter>(*atlas_);
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Atlas rows are one byte per pixel and may have any width. With the default alignment of 4,
    // GL would expect padding after rows whose width is not a multiple of four and the glyphs
    // would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_->width(), atlas_->height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas_->pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL holds an error until it is asked for, so this one query covers the calls above it.
    if (glGetError() != GL_NO_ERROR) {
        Log::error("drawing: the GL resources could not be made");
        stop();
        return false;
    }
    started_ = true;
    return true;
}

// Can be called repeatedly and after a start() that failed halfway. It needs the context current
// as well, since the names below are deleted through GL.
void GlBackend::stop() {
    if (!started_ && instanceBuffer_ == 0 && flatProgram_.id() == 0) {
        return;
    }
    for (Model& m : models_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
    }
    models_.clear();
    for (GpuTexture& t : textures_) {
        glDeleteTextures(1, &t.id);
    }
    textures_.clear();
    // These entries carry raw texture names that have just been deleted, so they must not survive
    // to another draw.
    textured_.clear();
    // GL ignores the name 0 when deleting, so resources that were never made need no test of their
    // own.
    const unsigned buffers[] = {instanceBuffer_, flatVbo_, pointVbo_, uiVbo_};
    glDeleteBuffers(4, buffers);
    const unsigned arrays[] = {flatVao_, pointVao_, uiVao_};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &atlasTexture_);
    instanceBuffer_ = flatVbo_ = pointVbo_ = uiVbo_ = flatVao_ = pointVao_ = uiVao_ = 0;
    atlasTexture_ = 0;
    // The capacities must fall to zero together with the buffer names. Otherwise upload() would
    // take a buffer made by a later start() to have storage already and write into nothing.
    instanceBytes_ = flatBytes_ = pointBytes_ = uiBytes_ = 0;
    looks_.clear();
    flatProgram_.release();
    pointProgram_.release();
    uiProgram_.release();
    ui_.reset();
    atlas_.reset();
    started_ = false;
}

// Returns the GPU copy of a mesh, uploading it on first use or when the library's revision has
// moved on. Gives null for a negative id or one without mesh data. The pointer leads into models_,
// so it holds just until a later call makes that vector grow.
GlBackend::Model* GlBackend::model(int id) {
    if (id < 0) {
        return nullptr;
    }
    if (static_cast<std::size_t>(id) >= models_.size()) {
        models_.resize(static_cast<std::size_t>(id) + 1);
    }
    Model& m = models_[static_cast<std::size_t>(id)];
    const int revision = ModelLibrary::revision(id);
    if (m.vao != 0 && m.revision == revision) {
        return &m;
    }
    const MeshData* data = ModelLibrary::mesh(id);
    if (data == nullptr) {
        return nullptr;
    }
    // A vao of 0 marks a slot that was never filled. A changed mesh keeps its names and has its
    // contents replaced.
    if (m.vao == 0) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
    }
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    const auto& v = data->vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(),
                 GL_STATIC_DRAW);
    attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    attribute(2, 3, sizeof(MeshVertex), offsetof(MeshVertex, color));
    attribute(3, 1, sizeof(MeshVertex), offsetof(MeshVertex, paint));
    attribute(10, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    // Locations 4 to 9 are the matrix columns, color and parameters of an instance. The divisor of
    // 1 makes them advance once per instance instead of once per vertex; their pointers are set
    // later in drawInstances().
    for (GLuint i = 4; i <= 9; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    m.vertexCount = static_cast<int>(v.size());
    // Stored after the upload, so a mesh whose data was missing is tried again at the next call.
    m.revision = revision;
    return &m;
}

namespace {

// Packs one instance as the look shaders read it. The matrix is copied column by column, as glm
// stores it, which matches i_m0 to i_m3. In params, x is the flash strength used by flashed(), and
// y, z and w are the look's own parameters.
GlBackend::Instance makeInstance(const Mat4& matrix, Color color, float flash, Vec3 parameters) {
    GlBackend::Instance inst;
    std::memcpy(inst.matrix, glm::value_ptr(matrix), sizeof(inst.matrix));
    inst.color[0] = color.r;
    inst.color[1] = color.g;
    inst.color[2] = color.b;
    inst.color[3] = color.a;
    inst.params[0] = flash;
    inst.params[1] = parameters.x;
    inst.params[2] = parameters.y;
    inst.params[3] = parameters.z;
    return inst;
}

} // namespace

// Files an instance under buckets_[look][modelId], so equal pairs end up side by side and go out
// in one instanced draw. Both ids serve as vector indexes and must not be negative. The lists grow
// to the highest id seen.
void GlBackend::push(int modelId, int look, const Mat4& matrix, Color color, float flash,
                     Vec3 parameters) {
    const auto l = static_cast<std::size_t>(look);
    if (l >= buckets_.size()) {
        buckets_.resize(l + 1);
    }
    auto& byModel = buckets_[l];
    const auto m = static_cast<std::size_t>(modelId);
    if (m >= byModel.size()) {
        byModel.resize(m + 1);
    }
    byModel[m].push_back(makeInstance(matrix, color, flash, parameters));
}

// Gives the compiled program for a look, or null if the look is unknown or does not build. It
// compiles on first use and again when the look's revision changes.
GlBackend::LookProgram* GlBackend::lookProgram(int look, bool textured) {
    if (look < 0 || look >= LookLibrary::count()) {
        return nullptr;
    }
    // Each look owns two neighboring slots, plain and textured: look 3 uses 6 and 7. The slots
    // hold pointers, so programs stay where they are when the vector grows.
    const auto index = static_cast<std::size_t>(look) * 2 + (textured ? 1 : 0);
    if (index >= looks_.size()) {
        looks_.resize(index + 1);
    }
    auto& slot = looks_[index];
    const int revision = LookLibrary::revision(look);
    if (slot && slot->revision == revision) {
        // A failed build is remembered too, so a broken look is not compiled and logged again
        // every frame. It gets another try when its revision changes.
        return slot->failed ? nullptr : slot.get();
    }
    slot = std::make_unique<LookProgram>();
    slot->revision = revision;
    const Look& source = *LookLibrary::look(look);
    const std::string vertex = lookSource(kLookVertexPrelude, source.vertexShader, textured);
    const std::string fragment = lookSource(kLookFragmentPrelude, source.fragmentShader, textured);
    const std::string name = LookLibrary::name(look) + (textured ? " (textured)" : "");
    if (!slot->program.build(name, vertex.c_str(), fragment.c_str())) {
        slot->failed = true;
        return nullptr;
    }
    // Looked up once per program, not per frame.
    slot->viewProjection = slot->program.uniform("u_viewProjection");
    slot->camera = slot->program.uniform("u_camera");
    slot->time = slot->program.uniform("u_time");
    slot->realTime = slot->program.uniform("u_realTime");
    // This is -1 when the program has no active u_texture, and drawMeshes() then leaves the
    // sampler unset.
    slot->texture = slot->program.uniform("u_texture");
    return slot.get();
}

// Returns the GL name for a texture, creating it on first use and uploading pixels when the apply
// count has changed. A null or empty source gives 0, which collectMeshes() takes as a sign to draw
// the mesh untextured.
unsigned GlBackend::texture(const std::shared_ptr<WritableTexture>& source) {
    if (source == nullptr || source->width() <= 0 || source->height() <= 0) {
        return 0;
    }
    auto found = std::find_if(textures_.begin(), textures_.end(),
                              [&](const GpuTexture& t) { return t.key == source.get(); });
    // Binding happens on the main texture unit and unit 0 is made active again before returning,
    // so the atlas binding is not disturbed.
    glActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
    if (found == textures_.end()) {
        GpuTexture made;
        made.key = source.get();
        made.source = source;
        glGenTextures(1, &made.id);
        glBindTexture(GL_TEXTURE_2D, made.id);
        // Reserves storage without pixels. The size is fixed here, and later uploads write into it
        // with the source's current width and height, so those must stay the same for the life of
        // the texture.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source->width(), source->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        source->mipmaps() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        textures_.push_back(made);
        // The push may have moved the vector's contents, so the iterator is taken afresh.
        found = textures_.end() - 1;
    }
    // Pixels written since are shown once applied; a texture never applied shows what it
    // held when first drawn.
    if (found->appliedCount != source->applyCount()) {
        glBindTexture(GL_TEXTURE_2D, found->id);
        // The atlas upload left this at 1. RGBA rows are always a multiple of four bytes, so 4
        // fits any width.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source->width(), source->height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, source->bytes().data());
        if (source->mipmaps()) {
            // The smaller levels come from the pixels just uploaded; without this step a distant
            // mesh would go on showing the old picture.
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        found->appliedCount = source->applyCount();
        ++frameUploads_;
    }
    glActiveTexture(GL_TEXTURE0);
    return found->id;
}

// Holding a weak reference lets the owner free a texture at any time, while the GL name is deleted
// here, during drawing, when the context is current.
void GlBackend::dropGoneTextures() {
    // Gone textures leave first, so a new texture at a freed address is never taken for one.
    std::erase_if(textures_, [](GpuTexture& t) {
        if (!t.source.expired()) {
            return false;
        }
        glDeleteTextures(1, &t.id);
        return true;
    });
}

// Sorts the scene's visible meshes into the buckets, or into textured_ when they have a main
// texture. This is also where changed textures are uploaded, so frameUploads_ must be zeroed
// before the call.
void GlBackend::collectMeshes(Renderer& renderer, double now) {
    for (auto& byModel : buckets_) {
        for (auto& bucket : byModel) {
            // Clearing the innermost vectors keeps their memory, so a steady scene allocates
            // nothing here from frame to frame.
            bucket.clear();
        }
    }
    textured_.clear();
    dropGoneTextures();
    for (MeshRenderer* r : renderer.meshRenderers()) {
        const int id = r->modelId();
        if (id < 0) {
            continue;
        }
        const Material* material = r->sharedMaterial().get();
        const Color color = material != nullptr ? material->color : Color(1.0f);
        // Fully transparent meshes are dropped before they cost a texture upload or an instance.
        if (color.a <= 0.0f) {
            continue;
        }
        // A mesh without a material is drawn white with the lit look, zero parameters and no
        // texture.
        const int look = material != nullptr ? material->look : LookLibrary::kLit;
        Mat4 m = r->transform().localToWorld();
        float flash = 0.0f;
        if (const Animator* a = r->animator()) {
            const float since = static_cast<float>(now - a->lastTriggerTime());
            // The lower bound skips triggers that lie ahead of the current time. Halfway through,
            // at 0.15 s, fade is 0.5, so flash is 0.325 and the shake stays within 0.06 units.
            if (since >= 0.0f && since < kFlashTime) {
                const float fade = 1.0f - since / kFlashTime;
                flash = 0.65f * fade;
                const float shake = std::sin(since * 75.0f) * 0.12f * fade;
                // Multiplying from the left shifts the mesh along the world's x axis, however the
                // model itself is turned or scaled.
                m = glm::translate(Mat4(1.0f), Vec3(shake, 0.0f, 0.0f)) * m;
            }
        }
        const Vec3 parameters = material != nullptr ? material->lookParameters : Vec3(0.0f);
        const unsigned textureId = material != nullptr ? texture(material->mainTexture) : 0;
        if (textureId != 0) {
            // The whole instance is kept with the entry because each textured mesh gets a draw
            // call of its own.
            textured_.push_back(
                Textured{id, look, textureId, makeInstance(m, color, flash, parameters)});
        } else {
            push(id, look, m, color, flash, parameters);
        }
    }
}

// Draws what collectMeshes() and collectDebug() gathered, look by look. All instances of the frame
// share one buffer, and offset moves through it from draw to draw.
void GlBackend::drawMeshes(const Mat4& viewProjection, Vec3 cameraPosition,
                           Renderer::Stats& stats) {
    // Counted ahead of any draw so the buffer can be sized once; reallocating between draws would
    // discard its contents.
    std::size_t total = textured_.size();
    for (const auto& byModel : buckets_) {
        for (const auto& bucket : byModel) {
            total += bucket.size();
        }
    }
    if (total == 0) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = total * sizeof(Instance);
    if (bytes > instanceBytes_) {
        instanceBytes_ = std::max(bytes, instanceBytes_ * 2);
    }
    // Orphaned each frame so the driver never waits for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);
    // The looks in their order (ties by id); the list only grows, so this allocates once.
    lookOrder_.clear();
    for (int l = 0; l < LookLibrary::count(); ++l) {
        lookOrder_.push_back(l);
    }
    // Not stable_sort: that takes a buffer from the heap every frame.
    std::sort(lookOrder_.begin(), lookOrder_.end(), [](int a, int b) {
        const int oa = LookLibrary::look(a)->order;
        const int ob = LookLibrary::look(b)->order;
        return oa != ob ? oa < ob : a < b;
    });
    const float time = static_cast<float>(world_.time().time());
    // Wrapped at 10000 seconds while still a double. A float near 10000 still resolves about a
    // millisecond, but for much larger values the steps would become visible in animations.
    const float realTime = static_cast<float>(std::fmod(world_.time().unscaledTime(), 10000.0));
    // Uniform values belong to a program, so they are set again each time another one comes into
    // use.
    auto use = [&](LookProgram& p) {
        glUseProgram(p.program.id());
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3f(p.camera, cameraPosition.x, cameraPosition.y, cameraPosition.z);
        glUniform1f(p.time, time);
        glUniform1f(p.realTime, realTime);
        if (p.texture >= 0) {
            glUniform1i(p.texture, kMainTextureUnit);
        }
    };
    std::size_t offset = 0;
    for (int look : lookOrder_) {
        const Look& source = *LookLibrary::look(look);
        const auto l = static_cast<std::size_t>(look);
        // Buckets are emptied but not removed between frames, so the presence of a list says
        // nothing; its contents have to be checked.
        const bool any =
            l < buckets_.size() && std::any_of(buckets_[l].begin(), buckets_[l].end(),
                                               [](const auto& bucket) { return !bucket.empty(); });
        const bool anyTextured = std::any_of(textured_.begin(), textured_.end(),
                                             [&](const Textured& t) { return t.look == look; });
        if (!any && !anyTextured) {
            continue;
        }
        // Each look sets all three states itself, since the look drawn before it may have left
        // them either way.
        glDepthMask(source.depthWrite ? GL_TRUE : GL_FALSE);
        if (source.depthTest) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        if (source.blend) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        if (any) {
            // A look that does not compile is skipped, and the rest of the frame still draws.
            if (LookProgram* p = lookProgram(look, false)) {
                use(*p);
                const auto& byModel = buckets_[l];
                for (std::size_t id = 0; id < byModel.size(); ++id) {
                    const auto& bucket = byModel[id];
                    if (bucket.empty()) {
                        continue;
                    }
                    if (Model* m = model(static_cast<int>(id))) {
                        drawInstances(*m, bucket.data(), bucket.size(), offset, stats);
                    }
                }
            }
        }
        // Textured meshes are few (a flag, a drawn board): one call each, texture bound.
        if (anyTextured) {
            if (LookProgram* p = lookProgram(look, true)) {
                use(*p);
                for (const Textured& t : textured_) {
                    Model* m = t.look == look ? model(t.modelId) : nullptr;
                    if (m == nullptr) {
                        continue;
                    }
                    glActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
                    glBindTexture(GL_TEXTURE_2D, t.textureId);
                    glActiveTexture(GL_TEXTURE0);
                    drawInstances(*m, &t.instance, 1, offset, stats);
                }
            }
        }
    }
    // Puts back the state the later passes count on. The depth mask matters most: glClear leaves
    // the depth buffer untouched while depth writes are off.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBindVertexArray(0);
}

// Copies the instances to the buffer at offset, draws them in one call and moves offset past them.
// The caller must have made the buffer large enough for all the draws.
void GlBackend::drawInstances(const Model& m, const Instance* data, std::size_t count,
                              std::size_t& offset, Renderer::Stats& stats) {
    // Bound again on every call because model() may just have bound a mesh's own buffer to upload
    // it.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t size = count * sizeof(Instance);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size),
                    data);
    glBindVertexArray(m.vao);
    for (GLuint column = 0; column < 4; ++column) {
        // GLES 3.0 has no draw call with a base instance, so the pointers themselves are moved to
        // where this batch begins. Column 2, for example, lies 2 * 4 * 4 = 32 bytes into the
        // matrix.
        attribute(4 + column, 4, sizeof(Instance),
                  offset + offsetof(Instance, matrix) + column * 4 * sizeof(float));
    }
    attribute(8, 4, sizeof(Instance), offset + offsetof(Instance, color));
    attribute(9, 4, sizeof(Instance), offset + offsetof(Instance, params));
    glDrawArraysInstanced(GL_TRIANGLES, 0, m.vertexCount, static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(count);
    // Three vertices make a triangle and there is no index buffer: a mesh of 36 vertices drawn 5
    // times counts 60. The widening to long long comes before the multiplication, so large scenes
    // do not overflow.
    stats.triangles += static_cast<long long>(m.vertexCount / 3) * static_cast<long long>(count);
    offset += size;
}

void GlBackend::collectTrails(Renderer& renderer) {
    trailVertices_.clear();
    for (TrailRenderer* trail : renderer.trails()) {
        const auto& points = trail->points();
        // A ribbon needs two points to span a segment, and the time is divided by below, so it
        // must be above zero.
        if (points.size() < 2 || trail->time <= 0.0f) {
            continue;
        }
        const double now = world_.time().time();
        // Newest point first in age 0; the ribbon lies flat, across its direction.
        auto sample = [&](std::size_t i, Vec3& left, Vec3& right, Color& c) {
            // The direction at a point runs between its two neighbors, which smooths the corners.
            // At either end the missing neighbor is replaced by the point itself.
            const Vec3 p = points[i].position;
            const Vec3 q = points[i + 1 < points.size() ? i + 1 : i].position;
            const Vec3 o = points[i > 0 ? i - 1 : i].position;
            Vec3 d = q - o;
            d.y = 0.0f;
            const float len = glm::length(d);
            // Points that coincide, or differ just in height, have no flat direction. A fixed one
            // stands in, so there is no division by zero to spread NaN into the vertices.
            d = len > 1e-5f ? d / len : Vec3(0.0f, 0.0f, 1.0f);
            const Vec3 across(-d.z, 0.0f, d.x);
            // With a trail time of 0.5, a point 0.2 s old has age 0.4; a width going from 1 to 0
            // is then 0.6. The clamp keeps points older than the trail's time at the end values.
            const float age =
                std::clamp(static_cast<float>(now - points[i].time) / trail->time, 0.0f, 1.0f);
            const float width = trail->startWidth + (trail->endWidth - trail->startWidth) * age;
            c = trail->startColor + (trail->endColor - trail->startColor) * age;
            left = p - across * (width * 0.5f) + Vec3(0.0f, 0.08f, 0.0f);
            right = p + across * (width * 0.5f) + Vec3(0.0f, 0.08f, 0.0f);
        };
        Vec3 l0;
        Vec3 r0;
        Color c0;
        sample(0, l0, r0, c0);
        for (std::size_t i = 1; i < points.size(); ++i) {
            Vec3 l1;
            Vec3 r1;
            Color c1;
            sample(i, l1, r1, c1);
            // Two triangles per segment, l0 r0 r1 and l0 r1 l1, so n points give 6 * (n - 1)
            // vertices: 4 points make 18.
            for (auto [p, c] : {std::pair{l0, c0}, std::pair{r0, c0}, std::pair{r1, c1},
                                std::pair{l0, c0}, std::pair{r1, c1}, std::pair{l1, c1}}) {
                trailVertices_.push_back(FlatVertex{p.x, p.y, p.z, c.r, c.g, c.b, c.a});
            }
            // The next segment starts from this one's far edge, so the ribbon has no gaps.
            l0 = l1;
            r0 = r1;
            c0 = c1;
        }
    }
}

// Keeps no state per particle: each position is worked out from the elapsed time, the play count
// and the particle's index. The same inputs therefore give the same picture, whatever the frame
// rate.
void GlBackend::collectParticles(Renderer& renderer) {
    points_.clear();
    for (ParticleEffect* effect : renderer.effects()) {
        if (!effect->isPlaying()) {
            continue;
        }
        // The floor keeps the division and fmod below away from a zero duration.
        const float duration = std::max(effect->duration, 0.05f);
        float t = effect->elapsed();
        if (effect->loop) {
            t = std::fmod(t, duration);
        }
        const float k = std::clamp(t / duration, 0.0f, 1.0f);
        const Vec3 origin = effect->transform().position();
        // The play count enters the hash, so each play scatters differently, while the particles
        // keep their directions from frame to frame within one play.
        const auto seed = static_cast<std::uint32_t>(effect->playCount()) * 7919U;
        // Thrown out fast, slowing as they go (distance = speed * t * (1 - k / 2)).
        const float travel = effect->speed * t * (1.0f - 0.5f * k);
        const Color c = effect->color + (effect->endColor - effect->color) * k;
        for (int i = 0; i < effect->count; ++i) {
            // Steps of three give each particle its own inputs for angle, rise and reach.
            const auto n = seed + static_cast<std::uint32_t>(i) * 3U;
            const float angle = hash01(n) * 6.2831853f;
            const float rise = 0.15f + 0.85f * hash01(n + 1);
            const float reach = 0.55f + 0.45f * hash01(n + 2);
            // The steeper a particle rises, the less it spreads: rise goes from 0.15 to 1, the
            // sideways factor from 0.925 down to 0.5 and the upward part from 0.12 to 0.8.
            const Vec3 dir(std::cos(angle) * (1.0f - rise * 0.5f), rise * 0.8f,
                           std::sin(angle) * (1.0f - rise * 0.5f));
            // Particles start half a unit above the effect's origin. Lift acts as a constant
            // vertical acceleration, so a negative value pulls them down: with -2 they are 1 unit
            // lower after one second.
            const Vec3 p = origin + dir * (travel * reach) +
                           Vec3(0.0f, 0.5f + 0.5f * effect->lift * t * t, 0.0f);
            // Shrinks to 40 percent by the end, on top of a fixed spread of 0.7 to 1.3 between
            // particles.
            const float size = effect->size * (1.0f - 0.6f * k) * (0.7f + 0.6f * hash01(n + 7));
            points_.push_back(PointVertex{p.x, p.y, p.z, size, c.r, c.g, c.b, c.a});
        }
    }
}

// Has to run between collectMeshes() and drawMeshes(): the spheres go into the mesh buckets, which
// the first clears and the second draws. The lines wait in lineVertices_ for drawFlat().
void GlBackend::collectDebug() {
    lineVertices_.clear();
    const DebugDraw* debug = world_.findSystem<DebugDraw>();
    if (debug == nullptr) {
        return;
    }
    for (const DebugDraw::Line& l : debug->lines()) {
        lineVertices_.push_back(
            FlatVertex{l.from.x, l.from.y, l.from.z, l.color.r, l.color.g, l.color.b, l.color.a});
        lineVertices_.push_back(
            FlatVertex{l.to.x, l.to.y, l.to.z, l.color.r, l.color.g, l.color.b, l.color.a});
    }
    const int sphere = ModelLibrary::builtIn(MeshKind::Sphere);
    for (const DebugDraw::Sphere& s : debug->spheres()) {
        // The scale is the diameter, so a radius of 1.5 gives 3; this relies on the built-in
        // sphere being one unit across.
        const Mat4 m = glm::scale(glm::translate(Mat4(1.0f), s.center), Vec3(s.radius * 2.0f));
        push(sphere, LookLibrary::kUnlit, m, s.color, 0.0f, Vec3(0.0f));
    }
}

void GlBackend::drawFlat(const Mat4& viewProjection, Renderer::Stats& stats) {
    if (trailVertices_.empty() && lineVertices_.empty()) {
        return;
    }
    glUseProgram(flatProgram_.id());
    glUniformMatrix4fv(flatProgram_.uniform("u_viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glBindVertexArray(flatVao_);
    // Trails are still tested against the scene's depth but do not write it, so overlapping
    // translucent ribbons do not cut holes into each other or into the particles drawn later.
    glDepthMask(GL_FALSE);
    if (!trailVertices_.empty()) {
        upload(flatVbo_, flatBytes_, trailVertices_);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(trailVertices_.size()));
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(trailVertices_.size() / 3);
    }
    if (!lineVertices_.empty()) {
        // Debug lines show through everything, as markers should.
        glDisable(GL_DEPTH_TEST);
        // Reuses the buffer the trails were drawn from. GL carries out commands in order, so the
        // earlier draw still sees the trail vertices.
        upload(flatVbo_, flatBytes_, lineVertices_);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineVertices_.size()));
        ++stats.drawCalls;
        glEnable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Draws the particles as point sprites in the order they were collected. As nothing is sorted by
// distance, depth writes stay off, or a near sprite's faded rim would hide those drawn after it.
void GlBackend::drawPoints(const Mat4& viewProjection, float pixelsPerUnit,
                           Renderer::Stats& stats) {
    if (points_.empty()) {
        return;
    }
    glUseProgram(pointProgram_.id());
    glUniformMatrix4fv(pointProgram_.uniform("u_viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform1f(pointProgram_.uniform("u_pixelsPerUnit"), pixelsPerUnit);
    glBindVertexArray(pointVao_);
    upload(pointVbo_, pointBytes_, points_);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points_.size()));
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.instances += static_cast<int>(points_.size());
}

// Runs with or without a camera, so a menu still shows. The painter collects its quads anew each
// frame, and they go out in a single call.
void GlBackend::drawUi(Renderer::Stats& stats) {
    ui_->collect(world_, world_.findSystem<DebugDraw>());
    const auto& vertices = ui_->vertices();
    if (vertices.empty()) {
        return;
    }
    // Without the depth test, quads cover one another purely in vertex order, and nothing in the
    // scene can hide them.
    glDisable(GL_DEPTH_TEST);
    glUseProgram(uiProgram_.id());
    glUniform2f(uiProgram_.uniform("u_screen"), static_cast<float>(width_),
                static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glUniform1i(uiProgram_.uniform("u_atlas"), 0);
    glBindVertexArray(uiVao_);
    upload(uiVbo_, uiBytes_, vertices);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    ++stats.drawCalls;
    stats.instances += ui_->quadCount();
    stats.triangles += static_cast<long long>(vertices.size() / 3);
}

// Draws one frame into the bound framebuffer and returns its counts. Meshes come first and leave
// the depth that trails and particles are tested against; the interface goes on top. Swapping the
// buffers is left to the caller.
Renderer::Stats GlBackend::drawFrame(Renderer& renderer) {
    Renderer::Stats stats;
    // Kept in members because drawUi() and writePng() work with the size of the frame last drawn.
    width_ = world_.screen().width;
    height_ = world_.screen().height;
    if (!started_ || width_ <= 0 || height_ <= 0) {
        return stats;
    }
    glViewport(0, 0, width_, height_);
    const Camera* camera = Camera::main();
    const Color background = camera != nullptr ? camera->backgroundColor : kNoCameraBackground;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Color blends by source alpha, but alpha has factors of its own: over an opaque background it
    // stays a + 1 * (1 - a) = 1. With the color factors, translucent draws would lower the alpha
    // of the frame.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Both sides of each triangle are drawn, so winding does not matter and flat trails can be
    // seen from below.
    glDisable(GL_CULL_FACE);

    if (camera != nullptr) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        const Mat4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        frameUploads_ = 0;
        collectMeshes(renderer, world_.time().time());
        stats.textureUploads = frameUploads_;
        collectDebug();
        drawMeshes(viewProjection, camera->transform().position(), stats);
        collectTrails(renderer);
        drawFlat(viewProjection, stats);
        collectParticles(renderer);
        const float pixelsPerUnit =
            camera->projectionMatrix()[1][1] * static_cast<float>(height_) * 0.5f;
        drawPoints(viewProjection, pixelsPerUnit, stats);
    }
    drawUi(stats);
    glDisable(GL_DEPTH_TEST);
    return stats;
}

// Reads back the frame drawFrame() just drew, using its size, so call it before the buffers are
// swapped: the back buffer's contents may be undefined afterwards. It returns true just when the
// whole file was written and closed.
bool GlBackend::writePng(const std::string& path) {
    if (width_ <= 0 || height_ <= 0) {
        Log::error("screenshot {}: the frame is empty", path);
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    std::vector<unsigned char> pixels(stride * static_cast<std::size_t>(height_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        Log::error("screenshot {}: the frame could not be read back", path);
        return false;
    }
    // GL rows run bottom-up, PNG rows top-down; the picture is opaque.
    for (int y = 0; y < height_ / 2; ++y) {
        // Half the rows are enough, since each step swaps a pair. With 5 rows, 0 trades with 4 and
        // 1 with 3, and the middle one stays.
        auto* top = pixels.data() + stride * static_cast<std::size_t>(y);
        auto* bottom = pixels.data() + stride * static_cast<std::size_t>(height_ - 1 - y);
        std::swap_ranges(top, top + stride, bottom);
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
    std::vector<unsigned char> png;
    // Encodes to memory first, so a failed encoding leaves no file behind and does not touch an
    // existing one.
    if (stbi_write_png_to_func(appendBytes, &png, width_, height_, 4, pixels.data(),
                               static_cast<int>(stride)) == 0) {
        Log::error("screenshot {}: the PNG could not be encoded", path);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        Log::error("screenshot {}: cannot open for writing: {}", path, std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Closed whether or not the write succeeded, so the handle does not leak. The result counts as
    // well, because buffered data may reach the disk, and fail, only at this point.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        Log::error("screenshot {}: writing failed: {}", path, std::strerror(errno));
        // Removes the partial file, so a truncated picture is not mistaken for a finished one.
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace platform
