// Frames the level's ships whole on any screen: the game camera keeps its
// tilt and moves so that every ship, with room for its counter above it,
// lies inside the screen less a margin and the top bar of buttons. It frames
// again when a level starts or the screen changes size (a window resize, a
// phone turning), so the board fills portrait, landscape and tall phones.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <vector>

namespace management {

class CameraFraming : public platform::Behaviour {
    PLATFORM_COMPONENT(CameraFraming)
public:
    // --- authored ---
    // The direction the camera looks along (its tilt over the water).
    platform::Vec3 viewDirection{0.0f, -30.0f, 18.0f};
    // Half the width of a ship on the water, in world units.
    float shipRadius = 1.5f;
    // How far above a ship its counter is anchored, in world units.
    float counterHeight = 5.0f;
    // In canvas units (the screen's short side is 1080): the margin kept free
    // on every side, the band at the top the buttons take, and the part of a
    // counter above its anchor.
    float margin = 70.0f;
    float topBand = 250.0f;
    float counterTop = 45.0f;
    // The least lift of a counter over its ship's point, in canvas units.
    float counterLift = 62.0f;
    // The camera comes no closer than this (world units): a level of a few
    // ships is not blown up past the size its boats and counters read at.
    float minDistance = 32.0f;

    // The camera's object is framed in the first late frame with ships.
    void onLateFrame() override;

    // The camera's position looking at these ships on a width x height screen
    // with a vertical field of view in degrees (world units; pure, for tests).
    platform::Vec3 frame(const std::vector<platform::Vec3>& ships, int width, int height,
                         float fieldOfView) const;

private:
    int _width = -1;
    int _height = -1;
    // The ships framed last: a new level differs in count or position.
    std::vector<platform::Vec3> _framed;
    std::vector<platform::Vec3> _now;
};

} // namespace management
