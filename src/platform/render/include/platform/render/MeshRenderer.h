// Draws a mesh with a material. Headless runs keep the mesh, the material and
// the colour so that the game's choices (a blue or red preview line) can be read back.
// While enabled on a live object it is registered with the Renderer, which draws it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SlotList.h"
#include "platform/core/Types.h"
#include "platform/render/Material.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class MeshKind { Custom, Cube, Sphere, Cylinder, Capsule, Plane, Quad };

class Animator;

class MeshRenderer : public Behaviour, public Slotted {
    PLATFORM_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    // A copy shares the source's material; its own copy is made on first material().
    MeshRenderer(const MeshRenderer& other);

    MeshKind kind = MeshKind::Cube;
    // The model drawn when kind is Custom (a model name of the content).
    std::string mesh;

    // The material as assigned, shared with every renderer that was given it.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own material: the first call copies the shared one (or
    // makes a default white one), so later changes touch no other renderer.
    Material& material();
    bool hasOwnMaterial() const { return ownsMaterial_; }

    // The colour of the material (white without one); setting it makes the own copy.
    Color color() const;
    void setColor(Color color);

    // Enabled on an active object: it would be drawn.
    bool visible() const { return isActiveAndEnabled(); }

    // Registered with the renderer while enabled on a live object.
    void onEnable() override;
    void onDisable() override;

    // The model id to draw (ModelLibrary), resolved again when kind or mesh changed;
    // -1 (logged once) for a model name nobody registered.
    int modelId();
    // The animation controller beside this renderer (on a sibling, looked up
    // when the renderer is enabled), whose triggers make it flash and shake
    // for a moment; none when there is none.
    Animator* animator() const;
    // The object's world matrix, made again only when its pose stamp moved on.
    const Mat4& worldMatrix();

private:
    friend class Renderer;

    MeshKind resolvedKind_ = MeshKind::Custom;
    std::string resolvedMesh_;
    int modelId_ = -2;
    Ref<Animator> animator_;
    Mat4 world_{1.0f};
    // The pose stamp world_ was made at (0: never).
    std::uint64_t worldStamp_ = 0;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

} // namespace platform
