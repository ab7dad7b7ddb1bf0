// Baking at scene load and dropping the mesh with the scene.
#include "platform/nav/NavSurface.h"

#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"

namespace platform {

void NavSurface::onCreate() {
    rebake();
}

bool NavSurface::rebake() {
    auto& mesh = world().system<NavMesh>();
    bool ok = mesh.bake(settings, object().group());
    serial_ = mesh.bakeSerial();
    return ok;
}

void NavSurface::onTeardown() {
    if (auto* mesh = world().findSystem<NavMesh>();
        mesh != nullptr && mesh->bakeSerial() == serial_) {
        mesh->clear();
    }
}

} // namespace platform
