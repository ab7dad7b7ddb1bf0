// Adding the depth flag.
#include "engine/FixMobileDepth.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

// Sets the depth flag with a bitwise or, so flags already set on the camera survive; without a
// Camera it only logs.
void FixMobileDepth::onCreate() {
    if (auto* camera = object().getComponent<platform::Camera>()) {
        camera->depthTextureMode |= platform::Camera::kDepth;
    } else {
        platform::Log::error("FixMobileDepth on \"{}\": the object has no Camera", object().name());
    }
}
