// Taking, carrying, leaving and collecting with the pointer.
#include "input/ControllerInputs3D.h"

#include "game/GameDelegate.h"
#include "input/ControllerInputs.h"
#include "platform/core/Plane.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace input {

// Runs a hold as a small state machine stepped once per frame. A press casts a ray to choose an
// object, and _isDraging then decides whether later frames carry it, leave it or collect it.
// Taking, leaving and collecting each raise their event first and change the flag afterwards,
// while _taken stays set until the release has been reported. Game results reach it through
// handlers that switch off the input gate checked at the top of the frame step. Copying carries
// over the hold in progress as well as the layers and events.
ControllerInputs3D::ControllerInputs3D(const ControllerInputs3D& other)
    : Behaviour(other), _gameManager(other._gameManager), _takeLayers(other._takeLayers),
      _collectLayers(other._collectLayers), _isDraging(other._isDraging), _onTake(other._onTake),
      _onLeave(other._onLeave), _onCollect(other._onCollect), _taken(other._taken),
      _collectTarget(other._collectTarget) {}

void ControllerInputs3D::onCreate() {
    GameDelegate::onWin.add(Action::bind(this, &ControllerInputs3D::OnGameWin));
    GameDelegate::onLose.add(Action::bind(this, &ControllerInputs3D::OnGameLose));
}

void ControllerInputs3D::onTeardown() {
    // The callback is bound afresh here, so the object and method must match the pair added in
    // onCreate for the removal to find it.
    GameDelegate::onWin.remove(Action::bind(this, &ControllerInputs3D::OnGameWin));
    GameDelegate::onLose.remove(Action::bind(this, &ControllerInputs3D::OnGameLose));
}

void ControllerInputs3D::onFrame() {
    if (!ControllerInputs::enableInputs()) {
        return;
    }
    const bool held = ControllerInputs::OnMouse(MouseType::Non, false);
    const bool down = ControllerInputs::OnMouse(MouseType::Down, false);
    const bool up = ControllerInputs::OnMouse(MouseType::Up, false);

    // A press during a hold is ignored, so the held object cannot be swapped for another.
    if (down && !_isDraging) {
        if (platform::Collider* hit = OnRaycastHit(_takeLayers)) {
            // Stored before MakeTake so that onTake subscribers can already read takenObject.
            _taken = &hit->object();
            MakeTake();
        }
    }
    if (!_isDraging) {
        return;
    }
    if (!_taken) {
        // Destroyed while held: there is nothing left to carry.
        MakeLeave();
        return;
    }
    // The release frame moves the object too, so it ends under the final pointer position before
    // the collect test.
    if (held || up) {
        Carry();
    }
    if (up) {
        platform::Collider* target = OnRaycastHit(_collectLayers);
        // Written for both outcomes: a release over nothing clears the target of an earlier
        // collect. It is set before MakeCollect because onCollect subscribers read it.
        _collectTarget = target != nullptr ? &target->object() : nullptr;
        if (target != nullptr) {
            MakeCollect();
        } else {
            MakeLeave();
        }
        // Cleared only after the event, which lets subscribers still reach the object that was let
        // go.
        _taken = nullptr;
    }
}

void ControllerInputs3D::Carry() {
    const platform::Camera* cam = platform::Camera::main();
    platform::SceneObject* taken = _taken.get();
    if (cam == nullptr || taken == nullptr) {
        return;
    }
    platform::Transform& t = taken->transform();
    const platform::Vec2 p = world().system<platform::Pointer>().position();
    const platform::Ray ray = cam->screenPointToRay(platform::Vec3(p.x, p.y, 0.0f));
    // The plane is rebuilt through the object's current position on each call, so the height is
    // kept: an object at y = 2 gets a plane at y = 2, and each point found on it has that height.
    const platform::Plane plane(platform::Vec3(0.0f, 1.0f, 0.0f), t.position());
    // A ray that does not meet the plane, such as one parallel to it, leaves the object where it
    // is.
    if (auto enter = plane.raycast(ray)) {
        t.setPosition(ray.pointAt(*enter));
    }
}

void ControllerInputs3D::MakeTake() {
    _onTake.raise();
    _isDraging = true;
}

void ControllerInputs3D::MakeLeave() {
    _onLeave.raise();
    _isDraging = false;
}

void ControllerInputs3D::MakeCollect() {
    _onCollect.raise();
    _isDraging = false;
}

platform::Collider* ControllerInputs3D::OnRaycastHit(platform::LayerMask layerMask) const {
    const platform::Camera* cam = platform::Camera::main();
    // No camera counts as a miss: a press then takes nothing and a release becomes a leave.
    if (cam == nullptr) {
        return nullptr;
    }
    const platform::Vec2 p = world().system<platform::Pointer>().position();
    const platform::Ray ray = cam->screenPointToRay(platform::Vec3(p.x, p.y, 0.0f));
    auto hit = world().system<platform::PhysicsWorld>().raycast(
        ray, platform::PhysicsWorld::kInfinity, layerMask);
    return hit ? hit->collider : nullptr;
}

void ControllerInputs3D::AllowInputs(bool enableInputs) {
    ControllerInputs::setEnableInputs(enableInputs);
}

} // namespace input
