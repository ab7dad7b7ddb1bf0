// The position, rotation and scale of a scene object, its parent and its ordered children.
// World values are derived on demand from the chain of parents.
#pragma once

#include "platform/core/Types.h"

#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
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
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    void setLocalRotation(Quat r) { localRotation_ = glm::normalize(r); }
    void setLocalScale(Vec3 s) { localScale_ = s; }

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

private:
    friend class SceneObject;
    friend class World;

    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{kIdentity};
    Vec3 localScale_{1.0f};
};

} // namespace platform
