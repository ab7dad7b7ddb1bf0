// Take-and-leave inputs: taking hold of 3D objects with the pointer, carrying
// them and letting them go. A press outside the UI on a collider of the take
// layers takes its object; while the button is held the object follows the
// pointer over the horizontal plane at its own height; at the release it is
// collected when the pointer is over a collider of the collect layers, and left
// where it is otherwise. Events and state belong to each instance. Like the
// canvas inputs, it switches the pointer gate off when a game is won or lost.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Callback.h"
#include "platform/core/Event.h"
#include "platform/core/EventSubscription.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/LayerMask.h"

class GameManager;

namespace platform {
class Collider;
}

namespace input {

class ControllerInputs3D : public platform::Behaviour {
    PLATFORM_COMPONENT(ControllerInputs3D)
public:
    using Action = platform::Callback<>;
    using Subscription = platform::EventSubscription<>;

    ControllerInputs3D() = default;
    // A copy has its own events (copies of the original's subscribers).
    ControllerInputs3D(const ControllerInputs3D& other);

    // An object is held.
    bool isDraging() const { return _isDraging; }
    // The object held, or the one just let go while onLeave or onCollect run.
    platform::SceneObject* takenObject() const { return _taken.get(); }
    // The collect target of the last collect (read it in onCollect).
    platform::SceneObject* collectTarget() const { return _collectTarget.get(); }

    // Subscribers see isDraging as it was before the change.
    Subscription onTake{&_onTake};
    Subscription onLeave{&_onLeave};
    Subscription onCollect{&_onCollect};

    // --- authored ---
    platform::Ref<GameManager> _gameManager; // not read
    // The colliders that can be taken.
    platform::LayerMask _takeLayers = platform::LayerMask::all();
    // The colliders that collect what is let go over them (keep them off the take layers).
    platform::LayerMask _collectLayers = platform::LayerMask::none();

    // Every component of the object exists: subscribes to the game events.
    void onCreate() override;
    // While inputs are on: asks the gate for held, press and release, and takes,
    // carries, leaves or collects.
    void onFrame() override;
    // Removes exactly the game-event handlers it added.
    void onTeardown() override;

private:
    void MakeTake();
    void MakeLeave();
    void MakeCollect();
    // The first collider of the mask under the pointer, at any distance, or none.
    platform::Collider* OnRaycastHit(platform::LayerMask layerMask) const;
    void AllowInputs(bool enableInputs);
    void OnGameWin() { AllowInputs(false); }
    void OnGameLose() { AllowInputs(false); }
    void Carry();

    bool _isDraging = false;
    platform::Event<> _onTake;
    platform::Event<> _onLeave;
    platform::Event<> _onCollect;
    platform::Ref<platform::SceneObject> _taken;
    platform::Ref<platform::SceneObject> _collectTarget;
};

} // namespace input
