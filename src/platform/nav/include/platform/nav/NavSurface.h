// The behaviour that gives a scene its navigation mesh: it bakes the NavGeometry
// of its own scene (and of objects kept across loads) when it is created (at scene load, once every
// object of the scene exists) and drops the mesh when it goes, unless another bake replaced it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/nav/NavBakeSettings.h"

namespace platform {

class NavSurface : public Behaviour {
    PLATFORM_COMPONENT(NavSurface)
public:
    NavSurface() = default;
    explicit NavSurface(const NavBakeSettings& settings) : settings(settings) {}

    // Authored.
    NavBakeSettings settings;

    // Bakes again (after geometry moved); false when nothing could be baked (logged).
    bool rebake();

protected:
    // Every object of the scene exists and its onCreate may or may not have run.
    void onCreate() override;
    void onTeardown() override;

private:
    int serial_ = -1;
};

} // namespace platform
