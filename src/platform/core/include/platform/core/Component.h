// A component: a piece of state or behaviour hung on a scene object.
// Every concrete component declares PLATFORM_COMPONENT(Type) so that a
// template copy can clone it with its current field values.
#pragma once

#include "platform/core/Ref.h"

#include <memory>

namespace platform {

// The identity of a concrete component type: one address per type. Lookups
// compare it before falling back to a dynamic_cast, which costs a walk of the
// type's bases on every miss.
using ComponentTypeId = const void*;
template <class T> inline constexpr char kComponentTypeTag = 0;
template <class T> constexpr ComponentTypeId componentTypeId() {
    return &kComponentTypeTag<T>;
}

class Behaviour;
class SceneObject;
class Transform;
class World;

class Component : public Anchored {
public:
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on a live object, not destroyed.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    // This component as a behaviour, or none. The physics events and activity
    // changes ask it for every component they pass; a dynamic_cast there cost a
    // type-name compare each time.
    Behaviour* asBehaviour() { return behaviour_; }
    // The concrete type this component was created as (copies keep it).
    ComponentTypeId typeId() const { return typeId_; }

    // A copy with the same field values, not yet attached.
    virtual std::unique_ptr<Component> clone() const = 0;

protected:
    Component() = default;
    // Copies the authored state only: the copy belongs to no object yet.
    Component(const Component& other)
        : Anchored(other), typeId_(other.typeId_), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

    // The component has joined its object (added, or copied with a template);
    // no lifecycle hook has run yet. For engine components that register with
    // a system of their world.
    virtual void onAttach() {}

private:
    friend class Behaviour;
    friend class SceneObject;
    friend class World;

    SceneObject* object_ = nullptr;
    Behaviour* behaviour_ = nullptr;
    // Set by SceneObject::addComponent, which knows the exact type.
    ComponentTypeId typeId_ = nullptr;
    bool enabled_ = true;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

} // namespace platform

#define PLATFORM_COMPONENT(Type)                                                                   \
public:                                                                                            \
    std::unique_ptr<::platform::Component> clone() const override {                                \
        return std::make_unique<Type>(*this);                                                      \
    }                                                                                              \
                                                                                                   \
private:
