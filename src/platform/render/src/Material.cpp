// Material copies for renderers that change their own colour or texture.
#include "platform/render/Material.h"

#include "platform/core/Log.h"

namespace platform {

std::shared_ptr<Material> Material::instanceCopy() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

bool Material::setLook(std::string_view lookName) {
    const int id = LookLibrary::find(lookName);
    if (id < 0) {
        Log::error("material \"{}\": there is no look named \"{}\"", name, lookName);
        return false;
    }
    look = id;
    return true;
}

} // namespace platform
