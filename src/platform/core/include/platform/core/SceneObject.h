// A scene object: name, tag, layer, active flag, transform and components.
// Objects are created and destroyed through the World, never with new/delete.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Tag.h"
#include "platform/core/Transform.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

namespace detail {
// A remembered answer of the cast from a concrete component type to a target type.
struct CastAnswer {
    ComponentTypeId target = nullptr;
    ComponentTypeId concrete = nullptr;
    std::ptrdiff_t offset = 0;
    bool known = false;
    bool isA = false;
};
// The entry for the pair, cleared (known false) if it held another pair. The
// table is per thread: threads running worlds of their own never share it.
CastAnswer& castAnswer(ComponentTypeId target, ComponentTypeId concrete);
} // namespace detail

class Component;
class World;

class SceneObject : public Anchored {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) {
        tagId_ = Tag(tag);
        tag_ = std::move(tag);
    }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    // Two integers compared: for tags asked on every event.
    bool compareTag(Tag tag) const { return tagId_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // In a template (outside every scene): present, but no hook ever runs.
    bool isTemplate() const;
    // In a template or in a scene still being loaded: no hook runs, lookups skip it.
    bool dormant() const { return dormant_; }
    // Torn down: no hook runs any more and references read as none.
    bool destroyed() const { return destroyed_; }
    // Queued for destruction at the end of this frame.
    bool destroyPending() const { return destroyPending_; }
    int group() const { return group_; }

    // Adds a component. On a live object its onCreate and onEnable run before this returns.
    template <class T, class... A> T& addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        c->typeId_ = componentTypeId<T>();
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first component that is a T. For a final T the type id alone
    // decides (nothing can derive from it); otherwise an exact match is taken
    // at once and anything else is asked with a dynamic_cast.
    template <class T> T* getComponent() const {
        for (auto& c : components_) {
            if (T* t = as<T>(*c); t != nullptr && !isGone(*c)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> void getComponents(std::vector<T*>& out) const {
        for (auto& c : components_) {
            if (T* t = as<T>(*c); t != nullptr && !isGone(*c)) {
                out.push_back(t);
            }
        }
    }
    // The component as a T, or none. Whether a concrete type is a T, and where
    // its T part sits, is the same for every component of that type, so the
    // answers of the dynamic_cast are remembered per pair of types.
    template <class T> static T* as(Component& c) {
        const ComponentTypeId type = c.typeId();
        if constexpr (std::is_base_of_v<Component, T>) {
            if (type == componentTypeId<T>()) {
                return static_cast<T*>(&c);
            }
        }
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            return nullptr;
        } else {
            char* base = reinterpret_cast<char*>(&c);
            if (type == nullptr) {
                return dynamic_cast<T*>(&c);
            }
            detail::CastAnswer& a = detail::castAnswer(componentTypeId<T>(), type);
            if (!a.known) {
                T* t = dynamic_cast<T*>(&c);
                a.known = true;
                a.isA = t != nullptr;
                a.offset = t != nullptr ? reinterpret_cast<char*>(t) - base : 0;
            }
            return a.isA ? reinterpret_cast<T*>(base + a.offset) : nullptr;
        }
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !dormant_) {
            return nullptr;
        }
        if (T* t = getComponent<T>()) {
            return t;
        }
        for (Transform* child : transform_.children()) {
            if (T* t = child->object().getComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !dormant_) {
            return;
        }
        getComponents<T>(out);
        for (Transform* child : transform_.children()) {
            child->object().getComponentsInChildren<T>(out, includeInactive);
        }
    }
    // This object first, then its parents.
    template <class T> T* getComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
            const SceneObject& o = t->object();
            if (!includeInactive && !o.activeInHierarchy_ && !o.dormant_) {
                continue;
            }
            if (T* c = o.getComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }

private:
    friend class World;
    friend class Transform;

    void attach(std::unique_ptr<Component> component);
    static bool isGone(const Component& c);

    // What every frame reads (the flags, the layer, the transform) comes first,
    // so that a small moving trigger's step touches two cache lines of its object, not four.
    World* world_;
    int layer_ = 0;
    int group_ = 0;
    Tag tagId_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    bool dormant_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_ = "Untagged";
};

} // namespace platform
