// The frame packet from the world: view, mesh batches, textures, effects, UI.
#include "FrameBuilder.h"

#include "FontAtlas.h"
#include "FrameEffects.h"
#include "UiPainter.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/LookLibrary.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WritableTexture.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Shown where nothing is drawn: a scene without a camera gets deep navy.
constexpr Color kNoCameraBackground{0.07f, 0.13f, 0.22f, 1.0f};

// The matrix goes over as 16 floats, column by column as glm stores it. params holds the flash
// first, then the look's three parameters.
FramePacket::Instance makeInstance(const Mat4& matrix, Color color, float flash, Vec3 parameters) {
    FramePacket::Instance inst;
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

// Empties the lists but leaves view and atlas alone, since build() writes those two afterwards for
// each frame.
void FramePacket::clear() {
    instances.clear();
    batches.clear();
    trails.clear();
    lines.clear();
    points.clear();
    ui.clear();
    meshes.clear();
    textures.clear();
    droppedTextures.clear();
}

FrameBuilder::FrameBuilder(World& world) : world_(world) {}

FrameBuilder::~FrameBuilder() = default;

// With no revision remembered, every mesh and texture counts as new again. The forgotten textures
// are not listed as dropped, and nextTextureId_ runs on, so their ids are not given out a second
// time.
void FrameBuilder::reset() {
    sentModels_.clear();
    textures_.clear();
}

void FrameBuilder::view(const Renderer& renderer, FramePacket& packet) const {
    FramePacket::View& v = packet.view;
    v.width = world_.screen().width;
    v.height = world_.screen().height;
    // This world's main camera, whichever world is running.
    const Camera* camera = renderer.mainCamera();
    // Without a camera, viewProjection, camera and pixelsPerUnit keep whatever they held before,
    // so they may be read only when scene is true.
    v.scene = camera != nullptr;
    v.clear = camera != nullptr ? camera->backgroundColor : kNoCameraBackground;
    v.time = static_cast<float>(world_.time().time());
    // Wrapped while still a double: below 10000 a float keeps steps of about a millisecond, but it
    // would grow coarser as a long run went on.
    v.realTime = static_cast<float>(std::fmod(world_.time().unscaledTime(), 10000.0));
    if (camera != nullptr) {
        const Mat4 projection = camera->projectionMatrix();
        v.viewProjection = projection * camera->worldToCameraMatrix();
        v.camera = camera->transform().position();
        // projection[1][1] is 1 / tan(half the view angle), so this is how many pixels one world
        // unit covers at distance 1. At 60 degrees and 1080 rows it is 1.732 * 540 = 935.
        v.pixelsPerUnit = projection[1][1] * static_cast<float>(v.height) * 0.5f;
    }
}

// Files a copy under its look and model, growing the table as needed. Both ids index directly, so
// neither may be negative: cast to size_t, -1 would ask for an enormous resize.
void FrameBuilder::push(int look, int model, const FramePacket::Instance& instance) {
    const auto l = static_cast<std::size_t>(look);
    if (l >= buckets_.size()) {
        buckets_.resize(l + 1);
    }
    auto& byModel = buckets_[l];
    const auto m = static_cast<std::size_t>(model);
    if (m >= byModel.size()) {
        byModel.resize(m + 1);
    }
    byModel[m].push_back(instance);
}

int FrameBuilder::texture(const std::shared_ptr<WritableTexture>& source, FramePacket& packet) {
    // -1 means untextured, and meshes() then puts the copy in a shared bucket instead of a batch
    // of its own.
    if (source == nullptr || source->width() <= 0 || source->height() <= 0) {
        return -1;
    }
    auto found = std::find_if(textures_.begin(), textures_.end(),
                              [&](const SentTexture& t) { return t.key == source.get(); });
    if (found == textures_.end()) {
        // applied starts at -1 so that the comparison below differs and the pixels are listed on
        // first use.
        textures_.push_back(SentTexture{source.get(), source, nextTextureId_++, -1});
        found = textures_.end() - 1;
    }
    // Pixels written since are shown once applied; a texture never applied shows
    // what it held when first drawn.
    if (found->applied != source->applyCount()) {
        // The packet gets a pointer to the pixels, not a copy, so it has to be consumed before the
        // texture is written to or released. Updating applied right after means a texture shared
        // by several meshes is listed once.
        packet.textures.push_back(FramePacket::Texture{found->id, source->width(), source->height(),
                                                       source->mipmaps(), source->bytes().data()});
        found->applied = source->applyCount();
    }
    return found->id;
}

void FrameBuilder::dropGoneTextures(FramePacket& packet) {
    // Gone textures leave first, so a new texture at a freed address is never taken for one.
    std::erase_if(textures_, [&](const SentTexture& t) {
        if (!t.source.expired()) {
            return false;
        }
        packet.droppedTextures.push_back(t.id);
        return true;
    });
}

// Returns the triangle count, or -1 when the model has no mesh. A model goes into the packet only
// when its revision differs from the one last sent, so a changed mesh is sent again under the same
// id.
int FrameBuilder::sendModel(int model, FramePacket& packet) {
    const MeshData* data = ModelLibrary::mesh(model);
    if (data == nullptr) {
        return -1;
    }
    const auto m = static_cast<std::size_t>(model);
    if (m >= sentModels_.size()) {
        sentModels_.resize(m + 1, -1);
    }
    const int revision = ModelLibrary::revision(model);
    if (sentModels_[m] != revision) {
        packet.meshes.push_back(FramePacket::Mesh{model, data});
        sentModels_[m] = revision;
    }
    return static_cast<int>(data->vertices().size() / 3);
}

int FrameBuilder::levelOfDetail(int model, const Mat4& m, const FramePacket::View& view) const {
    const ModelLibrary::Far far = ModelLibrary::farModel(model);
    // Only -1 means that there is no far model. A far model below -1 is returned like any other
    // once the copy is small, and meshes() then skips the copy.
    if (far.model == -1) {
        return model;
    }
    // Across on the screen: the model's diameter at its scale over its distance.
    const Vec4 clip = view.viewProjection * m[3];
    if (clip.w <= 1e-4f) {
        return far.model;
    }
    // The longest axis decides, so a stretched copy is judged by its largest extent. Comparing
    // squares leaves a single root: radius 1, scale 2 and 935 pixels per unit at depth 100 give 2
    // * 1 * 2 * 935 / 100 = 37 pixels across.
    const float scale2 =
        std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                  glm::dot(Vec3(m[2]), Vec3(m[2]))});
    const float across =
        2.0f * ModelLibrary::radius(model) * std::sqrt(scale2) * view.pixelsPerUnit / clip.w;
    return across < far.belowPixels ? far.model : model;
}

void FrameBuilder::meshes(const Renderer& renderer, FramePacket& packet) {
    // Only the innermost lists are emptied, so they keep their memory for the next frame. This is
    // the one place they are cleared, so debug() has to come after it or its spheres would be
    // lost.
    for (auto& byModel : buckets_) {
        for (auto& bucket : byModel) {
            bucket.clear();
        }
    }
    textured_.clear();
    dropGoneTextures(packet);
    const double now = world_.time().time();
    for (MeshRenderer* r : renderer.meshRenderers()) {
        const int id = r->modelId();
        if (id < 0) {
            continue;
        }
        const Material* material = r->sharedMaterial().get();
        // A renderer without a material is drawn white with the lit look.
        const Color color = material != nullptr ? material->color : Color(1.0f);
        if (color.a <= 0.0f) {
            continue;
        }
        const int look = material != nullptr ? material->look : LookLibrary::kLit;
        Mat4 m = r->worldMatrix();
        float flash = 0.0f;
        if (const Animator* a = r->animator()) {
            // The difference is taken in double and only then narrowed, so a short time since the
            // trigger stays exact late in a long game.
            const FrameEffects::Flash f =
                FrameEffects::flash(static_cast<float>(now - a->lastTriggerTime()));
            flash = f.amount;
            if (f.shake != 0.0f) {
                // Multiplied from the left, so the shake moves the model along world x whatever
                // its own rotation and scale.
                m = glm::translate(Mat4(1.0f), Vec3(f.shake, 0.0f, 0.0f)) * m;
            }
        }
        const Vec3 parameters = material != nullptr ? material->lookParameters : Vec3(0.0f);
        const int drawn = levelOfDetail(id, m, packet.view);
        if (drawn < 0) {
            continue;
        }
        // Asked for only after the skips above, so a copy that is not drawn does not cause its
        // texture to be sent.
        const int textureId = material != nullptr ? texture(material->mainTexture, packet) : -1;
        const FramePacket::Instance instance = makeInstance(m, color, flash, parameters);
        if (textureId >= 0) {
            textured_.push_back(Copy{drawn, look, textureId, instance});
        } else {
            push(look, drawn, instance);
        }
    }
}

void FrameBuilder::debug(FramePacket& packet) {
    const DebugDraw* debug = world_.findSystem<DebugDraw>();
    if (debug == nullptr) {
        return;
    }
    for (const DebugDraw::Line& l : debug->lines()) {
        packet.lines.push_back(FramePacket::FlatVertex{l.from.x, l.from.y, l.from.z, l.color.r,
                                                       l.color.g, l.color.b, l.color.a});
        packet.lines.push_back(FramePacket::FlatVertex{l.to.x, l.to.y, l.to.z, l.color.r, l.color.g,
                                                       l.color.b, l.color.a});
    }
    const int sphere = ModelLibrary::builtIn(MeshKind::Sphere);
    for (const DebugDraw::Sphere& s : debug->spheres()) {
        // Scaled by the diameter, which takes the built-in sphere to be one unit across.
        const Mat4 m = glm::scale(glm::translate(Mat4(1.0f), s.center), Vec3(s.radius * 2.0f));
        // Goes into the same buckets as the meshes, so spheres are batched with any other unlit,
        // untextured copies of that model.
        push(LookLibrary::kUnlit, sphere, makeInstance(m, s.color, 0.0f, Vec3(0.0f)));
    }
}

void FrameBuilder::batches(FramePacket& packet, Renderer::Stats& stats) {
    // The looks in their order, ties by id. Not stable_sort: that takes a
    // buffer from the heap every frame.
    lookOrder_.clear();
    for (int l = 0; l < LookLibrary::count(); ++l) {
        lookOrder_.push_back(l);
    }
    std::sort(lookOrder_.begin(), lookOrder_.end(), [](int a, int b) {
        const int oa = LookLibrary::look(a)->order;
        const int ob = LookLibrary::look(b)->order;
        return oa != ob ? oa < ob : a < b;
    });
    // Turns one run of copies into a batch. A model without a mesh adds neither batch nor
    // instances. data points into buckets_ or textured_, so growing packet.instances cannot move
    // it.
    auto add = [&](int look, int model, int texture, const FramePacket::Instance* data,
                   std::size_t count) {
        const int triangles = sendModel(model, packet);
        if (triangles < 0) {
            return;
        }
        FramePacket::Batch b;
        b.model = model;
        b.look = look;
        b.texture = texture;
        // Read before the copies are appended: first and count together name the batch's range in
        // packet.instances.
        b.first = static_cast<std::uint32_t>(packet.instances.size());
        b.count = static_cast<std::uint32_t>(count);
        b.triangles = static_cast<std::uint32_t>(triangles);
        const Look* source = LookLibrary::look(look);
        // A look that allows blending still gives an unblended batch when every copy has full
        // alpha. One copy below 1 makes the whole batch blend.
        b.blend = source != nullptr && source->blend &&
                  std::any_of(data, data + count,
                              [](const FramePacket::Instance& i) { return i.color[3] < 1.0f; });
        packet.instances.insert(packet.instances.end(), data, data + count);
        packet.batches.push_back(b);
        ++stats.drawCalls;
        stats.instances += static_cast<int>(count);
        stats.triangles += static_cast<long long>(triangles) * static_cast<long long>(count);
    };
    for (int look : lookOrder_) {
        const auto l = static_cast<std::size_t>(look);
        if (l < buckets_.size()) {
            const auto& byModel = buckets_[l];
            for (std::size_t model = 0; model < byModel.size(); ++model) {
                if (!byModel[model].empty()) {
                    add(look, static_cast<int>(model), -1, byModel[model].data(),
                        byModel[model].size());
                }
            }
        }
        // Textured meshes are few (a flag, a drawn board): a batch each.
        for (const Copy& c : textured_) {
            if (c.look == look) {
                add(look, c.model, c.texture, &c.instance, 1);
            }
        }
    }
}

// Fills the packet in a fixed order: the view first, then meshes, debug and batches, which hand
// work on through buckets_. What was sent is recorded while building, so each packet must reach
// the back end; if one is discarded, its meshes and pixels are not listed again until they change
// or reset() is called.
Renderer::Stats FrameBuilder::build(const Renderer& renderer, FramePacket& packet) {
    Renderer::Stats stats;
    packet.clear();
    view(renderer, packet);
    if (!atlas_) {
        atlas_ = std::make_unique<FontAtlas>();
        painter_ = std::make_unique<UiPainter>(*atlas_);
    }
    // Baked once; a back end sends it when it has not got this revision.
    packet.atlas =
        FramePacket::Atlas{atlas_->width(), atlas_->height(), atlas_->pixels().data(), 1};
    // Leaves before anything is marked as sent, so models and textures first used while the screen
    // is empty are still listed in a later frame.
    if (packet.view.width <= 0 || packet.view.height <= 0) {
        return stats;
    }
    if (packet.view.scene) {
        meshes(renderer, packet);
        debug(packet);
        batches(packet, stats);
        stats.textureUploads = static_cast<int>(packet.textures.size());
        for (const TrailRenderer* trail : renderer.trails()) {
            FrameEffects::trail(*trail, world_.time().time(), packet.trails);
        }
        if (!packet.trails.empty()) {
            ++stats.drawCalls;
            // All trails share one draw call, and three vertices make a triangle.
            stats.triangles += static_cast<long long>(packet.trails.size() / 3);
        }
        if (!packet.lines.empty()) {
            ++stats.drawCalls;
        }
        for (const ParticleEffect* effect : renderer.effects()) {
            FrameEffects::particles(*effect, packet.points);
        }
        if (!packet.points.empty()) {
            ++stats.drawCalls;
            stats.instances += static_cast<int>(packet.points.size());
        }
    }
    // Outside the scene check, so the UI is still drawn when the world has no camera.
    painter_->collect(world_, world_.findSystem<DebugDraw>(), packet.ui);
    if (!packet.ui.empty()) {
        ++stats.drawCalls;
        // Six vertices, two triangles, are counted as one instance.
        stats.instances += static_cast<int>(packet.ui.size() / 6);
        stats.triangles += static_cast<long long>(packet.ui.size() / 3);
    }
    return stats;
}

} // namespace platform
