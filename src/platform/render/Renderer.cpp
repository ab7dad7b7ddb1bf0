// Drawing stage. There is no window back end yet, so a frame only counts.
#include "platform/render/Renderer.h"

namespace platform {

void Renderer::draw() {
    ++framesDrawn_;
}

} // namespace platform
