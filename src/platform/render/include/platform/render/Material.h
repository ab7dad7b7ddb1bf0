// A material: how a renderer colours its mesh (name, colour, main texture, shading).
// An asset held by std::shared_ptr: renderers share one until one of them asks
// for its own copy (MeshRenderer::material()).
#pragma once

#include "platform/core/Types.h"

#include <memory>
#include <string>

namespace platform {

class WritableTexture;

class Material {
public:
    Material() = default;
    explicit Material(std::string name, Color color = Color(1.0f))
        : name(std::move(name)), color(color) {}

    // How the window draws it: lit by the sun, flat colour, dashes flowing
    // along the mesh's local x (a line's direction), or the animated sea.
    enum class Shading { Lit, Unlit, Dashes, Water };

    std::string name;
    Color color{1.0f};
    std::shared_ptr<WritableTexture> mainTexture;
    Shading shading = Shading::Lit;
    // Dashes: world units per second along the mesh's local x (negative: towards -x).
    float flowSpeed = 0.0f;

    // A copy named as the copies of a shared material are, "<name> (Instance)".
    std::shared_ptr<Material> instanceCopy() const;
};

} // namespace platform
