// Transform hierarchy and world-space values.
#include "platform/core/Transform.h"

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) {
        return;
    }
    assert((parent == nullptr || (parent != this && !parent->isChildOf(*this))) &&
           "setParent: a transform cannot become a child of itself or of its descendants");
    // Read before the links change, since all three are computed through the current parent chain.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (keepWorld) {
        // These convert against the new parent, so they must come after the relinking.
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ != nullptr ? parent_->lossyScale() : Vec3(1.0f);
        // World scale 6 under a parent scale of 2 becomes local 3. A zero parent scale cannot be
        // divided out, so the world value is then stored as it is.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    stamp();
    // Called last, once the links are final: the world gives the subtree its new parent's group
    // and then refreshes its active state.
    owner_->world().onReparented(*owner_);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // The walk starts at the parent, so a transform is not a child of itself; setParent tests that
    // case separately.
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::find(std::string_view name) const {
    // Only direct children are searched, and the first with the name wins.
    for (Transform* c : children_) {
        if (c->owner_->name() == name) {
            return c;
        }
    }
    return nullptr;
}

int Transform::siblingIndex() const {
    if (parent_ == nullptr) {
        return owner_->world().rootIndex(*owner_);
    }
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (parent_ == nullptr) {
        owner_->world().setRootIndex(*owner_, index);
        return;
    }
    auto& s = parent_->children_;
    // Removed first, so index counts the other siblings: moving A to 1 in A B C gives B A C. The
    // clamp then allows size(), which means the end.
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::setAsLastSibling() {
    // Larger than a real sibling count, so the child path clamps it to the end and the root path
    // runs off the end of its search.
    setSiblingIndex(1 << 30);
}

Vec3 Transform::worldPosition() const {
    // Frames that only translate (a pool's parent) add their position: the same
    // value the rotation by identity gives, without its two cross products.
    Vec3 p = localPosition_;
    const Transform* t = parent_;
    while (t != nullptr && t->localRotation_ == kIdentity && t->localScale_ == Vec3(1.0f)) {
        p += t->localPosition_;
        t = t->parent_;
    }
    // Here p is in the space of t, the first ancestor that rotates or scales, and transformPoint
    // carries it the rest of the way.
    return t == nullptr ? p : t->transformPoint(p);
}

Quat Transform::rotation() const {
    // Unrotated frames (a pool's or a level's parent) add nothing: skipped.
    const Transform* t = parent_;
    while (t != nullptr && t->localRotation_ == kIdentity) {
        t = t->parent_;
    }
    return t == nullptr ? localRotation_ : t->rotation() * localRotation_;
}

Vec3 Transform::lossyScale() const {
    // Scales multiply axis by axis and rotations are ignored, so below a rotated, unevenly scaled
    // parent the result is an approximation.
    return parent_ == nullptr ? localScale_ : parent_->lossyScale() * localScale_;
}

// Needs a parent: parent_ is used without a check.
void Transform::setWorldPosition(Vec3 p) {
    localPosition_ = parent_->inverseTransformPoint(p);
}

void Transform::setRotation(Quat r) {
    r = glm::normalize(r);
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // again removes the rounding of the product.
    localRotation_ = parent_ == nullptr ? r : glm::normalize(glm::inverse(parent_->rotation()) * r);
    stamp();
}

void Transform::setPositionAndRotation(Vec3 p, Quat r) {
    setPosition(p);
    setRotation(r);
}

Mat4 Transform::localToWorld() const {
    // Read from the right: scale, then rotate, then translate, the same order as transformPoint.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ == nullptr ? local : parent_->localToWorld() * local;
}

Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
    return parent_ == nullptr ? p : parent_->transformPoint(p);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // The recursion undoes the outermost frame first, then each level removes its position,
    // rotation and scale in turn. An axis scaled to 0 has lost its value and gives 0.
    Vec3 p = parent_ == nullptr ? world : parent_->inverseTransformPoint(world);
    p = glm::inverse(localRotation_) * (p - localPosition_);
    return Vec3(localScale_.x != 0 ? p.x / localScale_.x : 0.0f,
                localScale_.y != 0 ? p.y / localScale_.y : 0.0f,
                localScale_.z != 0 ? p.z / localScale_.z : 0.0f);
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    setRotation(math::lookRotation(target - position(), worldUp));
}

} // namespace platform
