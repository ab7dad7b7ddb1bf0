// A material: how a renderer colours its mesh (name, colour, main texture, look).
// An asset held by std::shared_ptr: renderers share one until one of them asks
// for its own copy (MeshRenderer::material()).
#pragma once

#include "platform/core/Types.h"
#include "platform/render/LookLibrary.h"

#include <memory>
#include <string>
#include <string_view>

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
    // The look it is drawn with (a LookLibrary id): Lit unless set.
    int look = LookLibrary::kLit;
    // Handed to the look's shaders (i_params.yzw); their meaning is the look's.
    Vec3 lookParameters{0.0f};

    // Picks a registered look by name; false (logged, the look unchanged) for an unknown name.
    bool setLook(std::string_view lookName);

    // A copy named as the copies of a shared material are, "<name> (Instance)".
    std::shared_ptr<Material> instanceCopy() const;
};

} // namespace platform
