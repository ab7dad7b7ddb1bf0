// Screen inputs: turns the gated primary button and the pointer position into
// the shared click and drag state of the battle. Once per frame, while the
// game is playing, a press begins, continues as a drag, or ends as a click or
// as the end of a drag. The flags and events are static (one set per
// world, reset when a new ScreenInputs is created); the gesture record and
// the drag threshold belong to the instance, which GameCore holds.
#pragma once

#include "input/DragingData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/EventSubscription.h"
#include "platform/core/PerWorld.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/LayerMask.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace input {

enum class ClickOptions : std::int32_t { MoveHero = 0, PlaceObject = 1, None = 2 };
enum class DragOptions : std::int32_t { MergeTurret = 0, None = 1 };

class ScreenInputs : public platform::Behaviour {
    PLATFORM_COMPONENT(ScreenInputs)
public:
    using DragEvent = platform::Event<DragingData>;
    using Handler = DragEvent::Handler;

    // Others subscribe here; raising stays with ScreenInputs.
    using Subscription = platform::EventSubscription<DragingData>;

    // --- shared state ---
    // A press that did not land on the UI is in progress.
    static inline platform::PerWorld<bool> _isClickedDown{false};
    static bool isDraging() { return _isDraging; }
    // True from the frame hook that completed a click until the start of the next one.
    static bool isClicked() { return _isClicked; }
    static platform::SceneObject* objectHited() { return _objectHited.get(); }
    static ClickOptions clickOption() { return _clickOption; }
    static void setClickOption(ClickOptions option) { _clickOption = option; }
    static DragOptions dragOption() { return _dragOption; }
    static void setDragOption(DragOptions option) { _dragOption = option; }

    static Subscription onBeginDrag;
    static Subscription onDraging;
    static Subscription onEndDrag;
    static Subscription onClick;

    // The layer of objectHited, or -1 when there is none.
    static int ObjectHitLayer();
    // The object owning the first collider of the mask hit by a ray from the
    // main camera through the pointer (or a screen position), at most 300 units.
    static platform::SceneObject* GetColliderHitedRaycast(platform::LayerMask layerMask);
    static platform::SceneObject* GetColliderHitedRaycast(platform::Vec3 position,
                                                          platform::LayerMask layerMask);

    static constexpr float kRayLength = 300.0f;

    // --- authored ---
    // The current or last gesture; GameCore reads initPoint directly.
    DragingData _dragingData;
    // Drag threshold: a radius in screen pixels around the press point.
    float _smooth = 0.0f;

    // Resets the shared flags and zeroes the gesture record.
    void onCreate() override;
    // The per-frame step; see the press, held and release steps.
    void onFrame() override;

private:
    void Initialize();
    void OnClickDown();
    void OnMouse();
    void OnClickUp();

    static inline platform::PerWorld<bool> _isDraging{false};
    static inline platform::PerWorld<bool> _isClicked{false};
    static inline platform::PerWorld<platform::Ref<platform::SceneObject>> _objectHited;
    static inline platform::PerWorld<ClickOptions> _clickOption{ClickOptions::None};
    static inline platform::PerWorld<DragOptions> _dragOption{DragOptions::None};

    static platform::PerWorld<DragEvent> _onBeginDrag;
    static platform::PerWorld<DragEvent> _onDraging;
    static platform::PerWorld<DragEvent> _onEndDrag;
    static platform::PerWorld<DragEvent> _onClick;
};

} // namespace input
