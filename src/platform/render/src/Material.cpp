// Material copies for renderers that change their own colour or texture.
#include "platform/render/Material.h"

namespace platform {

std::shared_ptr<Material> Material::instanceCopy() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

} // namespace platform
