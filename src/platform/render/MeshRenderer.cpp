// Mesh renderer state: the shared material and the renderer's own copy of it.
#include "platform/render/MeshRenderer.h"

namespace platform {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), kind(other.kind), mesh(other.mesh), material_(other.material_) {}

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

} // namespace platform
