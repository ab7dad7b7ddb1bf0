// Copies of object hierarchies (template instances): objects first, then their
// components, with references into the copy redirected to it.
#include "platform/core/World.h"

#include "WorldInsides.h"

#include "platform/core/Log.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace platform {

namespace {

std::string typeName(const std::type_info& type) {
    int status = 0;
    // The demangled name comes from malloc, so it is released with std::free; if demangling fails,
    // the raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// A class that inherits its base's clone copies as the base: its own fields and
// hooks would silently vanish from every copy. A programmer error, so it stops
// the program in every build, with the fix in the message.
void checkCloneType(const Component& original, const Component& copy) {
    if (typeid(original) == typeid(copy)) {
        return;
    }
    std::string name = typeName(typeid(original));
    // Drops everything up to the last "::", so a::b::Foo gives Foo; a name without it is kept
    // whole.
    std::string shortName =
        name.substr(name.rfind("::") == std::string::npos ? 0 : name.rfind("::") + 2);
    Log::error("copying a {} made a {}: declare PLATFORM_COMPONENT({}) in the class {}", name,
               typeName(typeid(copy)), shortName, name);
    assert(false && "a component class must declare PLATFORM_COMPONENT(itself): see the log");
    // Reached when NDEBUG has removed the assert.
    std::abort();
}

} // namespace

void forEachPreOrder(SceneObject& object, const std::function<void(SceneObject&)>& fn) {
    fn(object);
    // A copy of the list, so fn may reparent or reorder the children without upsetting this loop.
    // The children themselves must stay alive until visited.
    std::vector<Transform*> children = object.transform().children();
    for (Transform* c : children) {
        forEachPreOrder(c->object(), fn);
    }
}

SceneObject& World::copyHierarchy(const SceneObject& source, Transform* parent) {
    CloneContext::Map map;
    // Filled in pre-order, so the second pass gives a parent its components before its children
    // get theirs.
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;

    // First the objects, so that every reference target exists before any component is copied.
    std::function<SceneObject&(const SceneObject&, Transform*)> copyObjects =
        [&](const SceneObject& src, Transform* into) -> SceneObject& {
        // A child takes the group of its copied parent, which is already adopted; a copy without a
        // parent joins the active group.
        int group = into != nullptr ? into->object().group_ : activeGroup_;
        SceneObject& dst = adopt(std::make_unique<SceneObject>(*this, src.name_), group);
        dst.tag_ = src.tag_;
        dst.tagId_ = src.tagId_;
        dst.layer_ = src.layer_;
        dst.activeSelf_ = src.activeSelf_;
        dst.transform_.localPosition_ = src.transform_.localPosition_;
        dst.transform_.localRotation_ = src.transform_.localRotation_;
        dst.transform_.localScale_ = src.transform_.localScale_;
        dst.transform_.stamp();
        if (into != nullptr) {
            dst.transform_.parent_ = into;
            into->children_.push_back(&dst.transform_);
        }
        // The parent's flag is already final here, because a parent is copied before its children.
        dst.activeInHierarchy_ =
            dst.activeSelf_ && (into == nullptr || into->object().activeInHierarchy_);
        map[src.anchor().get()] = dst.anchor();
        for (auto& c : src.components_) {
            // The component's copy does not exist yet, but references to it may be copied before
            // it. They get this anchor, and Anchored's copy constructor later sets its target. A
            // destroyed component is skipped below, so nothing takes over its anchor.
            map[c->anchor().get()] = std::make_shared<Anchor>();
        }
        pairs.emplace_back(&src, &dst);
        for (const Transform* child : src.transform_.children_) {
            copyObjects(child->object(), &dst.transform_);
        }
        return dst;
    };

    HookBatch batch(*this);
    SceneObject& root = copyObjects(source, parent);
    {
        // Redirection is on only while components are cloned and attached. References to something
        // outside the source are not in the map and keep their original target.
        CloneContext context(map);
        for (auto& [src, dst] : pairs) {
            for (auto& c : src->components_) {
                if (c->destroyed_) {
                    continue;
                }
                std::unique_ptr<Component> copy = c->clone();
                checkCloneType(*c, *copy);
                // Set before onAttach, as is the entry in components_, so the hook finds the
                // component already in its object.
                copy->object_ = dst;
                if (Behaviour* b = copy->asBehaviour()) {
                    // A copy is created now, in the template's order.
                    b->creation_ = in_->nextCreation++;
                }
                // Taken before copy is moved from, because onAttach still needs the component
                // afterwards.
                Component& attached = *copy;
                dst->components_.push_back(std::move(copy));
                attached.onAttach();
            }
        }
    }
    // Only the root is queued, after the components of the whole hierarchy are in place.
    in_->batchQueue.push_back(&root);
    return root;
}

SceneObject& World::instantiate(const SceneObject& source) {
    HookBatch batch(*this);
    return copyHierarchy(source, nullptr);
}

SceneObject& World::instantiate(const SceneObject& source, Vec3 position, Quat rotation) {
    // Opened outside copyHierarchy's own batch, so one is still open while the pose is written
    // below.
    HookBatch batch(*this);
    SceneObject& copy = copyHierarchy(source, nullptr);
    // The copy has no parent, so its local pose is also its world pose and can be written
    // directly.
    copy.transform_.localPosition_ = position;
    copy.transform_.localRotation_ = glm::normalize(rotation);
    copy.transform_.stamp();
    return copy;
}

SceneObject& World::instantiate(const SceneObject& source, Transform& parent) {
    HookBatch batch(*this);
    return copyHierarchy(source, &parent);
}

} // namespace platform
