// Following the pointer on the water plane.
#include "content/PlaygroundCursor.h"

#include "input/CrossInputs.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace content {

// Refreshes the cross inputs first, so the position and button state read after it are this
// frame's; with no mesh to tint, the object still follows the pointer.
void PlaygroundCursor::onFrame() {
    input::CrossInputs::Refresh();
    transform().setPosition(input::CrossInputs::crossPoint());
    if (auto* mesh = object().getComponentInChildren<platform::MeshRenderer>()) {
        mesh->setColor(input::CrossInputs::onButton() ? pressed : idle);
    }
}

} // namespace content
