// The press, held and release steps of the screen inputs.
#include "input/ScreenInputs.h"

#include "game/GameManager.h"
#include "input/ControllerInputs.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

#include <glm/geometric.hpp>

namespace input {

// Runs one pointer gesture as a small state machine. onFrame asks the pointer gate for a press, a
// release or a hold, in that order, and hands over to OnClickDown, OnClickUp or OnMouse. The press
// records the starting point, hold frames become a drag once the pointer leaves the threshold
// radius, and the release ends that drag or may count as a click. The static raycasts stand apart
// and change none of this state.
platform::PerWorld<ScreenInputs::DragEvent> ScreenInputs::_onBeginDrag;
platform::PerWorld<ScreenInputs::DragEvent> ScreenInputs::_onDraging;
platform::PerWorld<ScreenInputs::DragEvent> ScreenInputs::_onEndDrag;
platform::PerWorld<ScreenInputs::DragEvent> ScreenInputs::_onClick;
ScreenInputs::Subscription ScreenInputs::onBeginDrag{&ScreenInputs::_onBeginDrag};
ScreenInputs::Subscription ScreenInputs::onDraging{&ScreenInputs::_onDraging};
ScreenInputs::Subscription ScreenInputs::onEndDrag{&ScreenInputs::_onEndDrag};
ScreenInputs::Subscription ScreenInputs::onClick{&ScreenInputs::_onClick};

int ScreenInputs::ObjectHitLayer() {
    platform::SceneObject* hit = _objectHited.get();
    return hit == nullptr ? -1 : hit->layer();
}

platform::SceneObject* ScreenInputs::GetColliderHitedRaycast(platform::LayerMask layerMask) {
    platform::Vec2 p = platform::World::current().system<platform::Pointer>().position();
    return GetColliderHitedRaycast(platform::Vec3(p.x, p.y, 0.0f), layerMask);
}

platform::SceneObject* ScreenInputs::GetColliderHitedRaycast(platform::Vec3 position,
                                                             platform::LayerMask layerMask) {
    const platform::Camera* cam = platform::Camera::main();
    if (cam == nullptr) {
        return nullptr;
    }
    platform::Ray ray = cam->screenPointToRay(position);
    auto& physics = platform::World::current().system<platform::PhysicsWorld>();
    auto hit = physics.raycast(ray, kRayLength, layerMask);
    return hit ? hit->object : nullptr;
}

void ScreenInputs::onCreate() {
    Initialize();
    _dragOption = DragOptions::None;
    _dragingData = DragingData{};
}

void ScreenInputs::Initialize() {
    _isClickedDown = false;
    _isClicked = false;
    _isDraging = false;
    _objectHited = nullptr;
    _clickOption = ClickOptions::None;
}

void ScreenInputs::onFrame() {
    // Cleared before the playing test, so a click from the last playing frame does not stay set
    // once play stops.
    _isClicked = false;
    _clickOption = ClickOptions::None;
    if (!GameManager::isPlaying()) {
        return;
    }
    if (ControllerInputs::OnMouse(MouseType::Down, false)) {
        OnClickDown();
    } else if (ControllerInputs::OnMouse(MouseType::Up, false) && _isClickedDown) {
        OnClickUp();
    } else if (ControllerInputs::OnMouse(MouseType::Non, false) && _isClickedDown) {
        OnMouse();
    }
}

void ScreenInputs::OnClickDown() {
    platform::Vec3 p = _dragingData.point();
    _dragingData.lastPosition = p;
    _dragingData.initPoint = p;
    _isClickedDown = true;
}

void ScreenInputs::OnMouse() {
    platform::Vec3 p = _dragingData.point();
    // The distance must exceed the radius. With _smooth at 10 and a press at (100, 100), the
    // pointer at (106, 108) is exactly 10 away and does not count, while (109, 112) is 15 away and
    // does. The test also applies during a drag, so frames back inside the radius are skipped.
    if (!(glm::length(p - _dragingData.initPoint) > _smooth)) {
        return;
    }
    if (!_onBeginDrag->empty() && !_isDraging) {
        _onBeginDrag->raise(_dragingData);
    }
    _isDraging = true;
    // lastPosition moves only on counted frames, so the first delta covers the whole way from the
    // press: (9, 12) in the example above. A later delta likewise spans any skipped frames.
    _dragingData.lastDalta = p - _dragingData.lastPosition;
    if (glm::length(_dragingData.lastDalta) != 0.0f && !_onDraging->empty()) {
        _onDraging->raise(_dragingData);
    }
    _dragingData.lastPosition = p;
}

void ScreenInputs::OnClickUp() {
    // The flag, not the distance at release, decides: a drag that returns to its press point still
    // ends as a drag.
    if (_isDraging) {
        if (!_onEndDrag->empty()) {
            _onEndDrag->raise(_dragingData);
        }
        _dragOption = DragOptions::None;
    } else if (!ControllerInputs::OnClickUI()) {
        _isClicked = true;
        if (!_onClick->empty()) {
            _onClick->raise(_dragingData);
        }
    }
    // Cleared after the events, so end-drag handlers still read isDraging as true.
    _isDraging = false;
    _isClickedDown = false;
}

} // namespace input
