// Drawing.
#include "platform/render/Renderer.h"

namespace platform {

void Renderer::draw() {}

} // namespace platform
