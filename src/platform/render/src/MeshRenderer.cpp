// Mesh renderer state: the shared material and the renderer's own copy of it.
#include "platform/render/MeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/Renderer.h"

namespace platform {

// Holds what one drawn mesh needs and caches its world matrix and model id. It is registered with
// the Renderer from onEnable to onDisable. Colour changes go through material(), which swaps the
// shared material for a private copy the first time, so other users of it keep their colour. Copy
// construction takes over the material pointer, but neither the ownership flag nor the caches.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour(other), Slotted(other), kind(other.kind), mesh(other.mesh),
      material_(other.material_) {}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? material_->instanceCopy() : std::make_shared<Material>("Default");
        ownsMaterial_ = true;
    }
    return *material_;
}

Color MeshRenderer::color() const {
    return material_ ? material_->color : Color(1.0f);
}

void MeshRenderer::setColor(Color color) {
    material().color = color;
}

void MeshRenderer::onEnable() {
    // A sibling's controller: a model's meshes sit beside its "Rig".
    animator_ = nullptr;
    if (Transform* parent = transform().parent()) {
        animator_ = parent->object().getComponentInChildren<Animator>();
    }
    world().system<Renderer>().add(*this);
}

void MeshRenderer::onDisable() {
    world().system<Renderer>().remove(*this);
}

const Mat4& MeshRenderer::worldMatrix() {
    const std::uint64_t stamp = transform().poseStamp();
    // A stored stamp of 0 counts as nothing cached, so the matrix is then worked out again
    // whatever the pose says.
    if (stamp != worldStamp_ || worldStamp_ == 0) {
        world_ = transform().localToWorld();
        worldStamp_ = stamp;
    }
    return world_;
}

Animator* MeshRenderer::animator() const {
    return animator_.get();
}

int MeshRenderer::modelId() {
    // -2 means not looked up yet. A failed lookup stores another negative id, which counts as
    // resolved, so the error is logged once and not on every call. The mesh name matters only for
    // Custom.
    if (modelId_ != -2 && resolvedKind_ == kind &&
        (kind != MeshKind::Custom || resolvedMesh_ == mesh)) {
        return modelId_;
    }
    resolvedKind_ = kind;
    resolvedMesh_ = mesh;
    modelId_ = kind == MeshKind::Custom ? ModelLibrary::find(mesh) : ModelLibrary::builtIn(kind);
    if (modelId_ < 0) {
        Log::error("mesh renderer on \"{}\": there is no model named \"{}\"", object().name(),
                   mesh);
    }
    return modelId_;
}

} // namespace platform
