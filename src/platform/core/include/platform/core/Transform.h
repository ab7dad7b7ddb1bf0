// The position, rotation and scale of a scene object, its parent and its ordered children.
// World values are derived on demand from the chain of parents.
#pragma once

#include "platform/core/Types.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

class Transform {
public:
    // Stamps come from the count of the owner's world.
    Transform(SceneObject& owner, std::uint64_t& changes) : owner_(&owner), changes_(&changes) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }

    Transform* parent() const { return parent_; }
    // Re-parents; with keepWorld the world position, rotation and scale stay as they were.
    // A null parent makes the object a root of its scene.
    void setParent(Transform* parent, bool keepWorld = true);
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;

    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t index) const { return *children_.at(index); }
    // The first direct child with that name, or null.
    Transform* find(std::string_view name) const;

    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        stamp();
    }
    void setLocalRotation(Quat r) {
        localRotation_ = glm::normalize(r);
        stamp();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        stamp();
    }

    // Roots answer inline: the physics step reads and writes thousands of them.
    Vec3 position() const { return parent_ == nullptr ? localPosition_ : worldPosition(); }
    Quat rotation() const;
    // World scale, ignoring any shear a rotated parent scale would give.
    Vec3 lossyScale() const;
    void setPosition(Vec3 p) {
        if (parent_ == nullptr) {
            localPosition_ = p;
        } else {
            setWorldPosition(p);
        }
        stamp();
    }
    void setRotation(Quat r);
    void setPositionAndRotation(Vec3 p, Quat r);
    void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    void lookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));

    // The latest change to this transform or to one of its parents, as a count
    // that only grows (the transforms of one world share one count): the same
    // number as before means the world pose is the same. Readers of many static
    // objects (the physics step and its lines) skip what did not move.
    std::uint64_t poseStamp() const {
        std::uint64_t latest = stamp_;
        for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
            latest = std::max(latest, t->stamp_);
        }
        return latest;
    }

private:
    friend class SceneObject;
    friend class World;

    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);

    void stamp() { stamp_ = ++*changes_; }

    SceneObject* owner_;
    std::uint64_t* changes_;
    Transform* parent_ = nullptr;
    std::uint64_t stamp_ = 0;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{kIdentity};
    Vec3 localScale_{1.0f};
};

} // namespace platform
