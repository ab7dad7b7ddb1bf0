// Sizes the sea's grid by the screen: the swell is shaded per vertex, so its
// cells need only stay about as many pixels across as on the reference phone
// (64 cells at 1920 pixels on the long side). A small screen gets a coarse
// grid, a 4K one no more than twice the reference's cells. The grid follows
// the screen when it changes size.
#pragma once

#include "platform/core/Behaviour.h"

namespace content {

class SeaGrid : public platform::Behaviour {
    PLATFORM_COMPONENT(SeaGrid)
public:
    // The cells along each side for a screen of this size (a multiple of 8).
    static int cellsFor(int width, int height);

    void onBegin() override;
    void onLateFrame() override;

private:
    void fit();
    int cells_ = 0;
};

} // namespace content
