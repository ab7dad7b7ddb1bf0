// A timed action that destroys one or two authored objects (deferred to the
// end of the frame, as every destruction is).
#pragma once

#include "engine/execution/Execution.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine::execution {

class MakeDestroy : public Execution {
    PLATFORM_COMPONENT(MakeDestroy)
public:
    // Destroys _destroyObject, then _gameObject; an empty one is skipped.
    void OnExecuting() override;

    // --- authored ---
    // A scene object or a component (a behaviour) to destroy.
    platform::Ref<platform::Anchored> _destroyObject;
    // A scene object to destroy, with its children.
    platform::Ref<platform::SceneObject> _gameObject;
};

} // namespace engine::execution
