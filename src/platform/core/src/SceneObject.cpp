// Scene object state; lifecycle changes go through the World.
#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"

#include <array>
#include <cassert>
#include <cstdint>

namespace platform {

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), transform_(*this, *world.transformChanges()), name_(std::move(name)) {}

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

namespace detail {
CastAnswer& castAnswer(ComponentTypeId target, ComponentTypeId concrete) {
    // Direct-mapped: a game asks for a few dozen pairs.
    thread_local std::array<CastAnswer, 256> table{};
    // The type tags are single bytes side by side: mix every bit into the top ones.
    std::uint64_t key = (reinterpret_cast<std::uintptr_t>(target) ^
                         reinterpret_cast<std::uintptr_t>(concrete) * 0x9E3779B97F4A7C15ull) *
                        0xFF51AFD7ED558CCDull;
    CastAnswer& a = table[key >> 56];
    if (a.target != target || a.concrete != concrete) {
        a = CastAnswer{target, concrete};
    }
    return a;
}
} // namespace detail

bool SceneObject::isGone(const Component& c) {
    return c.destroyed();
}

} // namespace platform
