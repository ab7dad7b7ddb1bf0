// Scene object state; lifecycle changes go through the World.
#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"

#include <cassert>

namespace platform {

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), transform_(*this), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "setLayer: layers are 0 to 31");
    layer_ = layer;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) {
        activeSelf_ = destroyed_ ? activeSelf_ : active;
        return;
    }
    world_->setObjectActive(*this, active);
}

bool SceneObject::isTemplate() const {
    return group_ == World::kTemplateGroup;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    world_->attachComponent(*this, std::move(component));
}

bool SceneObject::isGone(const Component& c) {
    return c.destroyed();
}

} // namespace platform
