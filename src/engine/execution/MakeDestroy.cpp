// Destroying the authored targets.
#include "engine/execution/MakeDestroy.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace engine::execution {

void MakeDestroy::OnExecuting() {
    Execution::OnExecuting();
    // The reference can hold either kind, so the dynamic type picks which destroy is called.
    if (platform::Anchored* target = _destroyObject.get()) {
        if (auto* o = dynamic_cast<platform::SceneObject*>(target)) {
            world().destroy(o);
        } else if (auto* c = dynamic_cast<platform::Component*>(target)) {
            world().destroy(c);
        }
    }
    // Not an alternative to the block above: one call handles both targets, and either may be
    // empty.
    if (platform::SceneObject* o = _gameObject.get()) {
        world().destroy(o);
    }
}

} // namespace engine::execution
