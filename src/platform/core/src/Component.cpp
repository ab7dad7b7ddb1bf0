// Component accessors that need the object and the world.
#include "platform/core/Component.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace platform {

// Reaches the transform and the world through the owning object, so both accessors need an
// attached component.
Transform& Component::transform() const {
    return object_->transform();
}

World& Component::world() const {
    return object_->world();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Unattached, there is no world to tell: just the flag changes.
    if (object_ == nullptr) {
        enabled_ = enabled;
        return;
    }
    object_->world().setComponentEnabled(*this, enabled);
}

// An enabled component still answers false while its object is inactive or dormant.
bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ != nullptr && object_->activeInHierarchy() &&
           !object_->dormant();
}

} // namespace platform
