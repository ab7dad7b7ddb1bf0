// A material: how a renderer colours its mesh (name, colour, main texture).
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

    std::string name;
    Color color{1.0f};
    std::shared_ptr<WritableTexture> mainTexture;

    // A copy named as the copies of a shared material are, "<name> (Instance)".
    std::shared_ptr<Material> instanceCopy() const;
};

} // namespace platform
