// The screen: its size in pixels and whether it may sleep.
#pragma once

namespace platform {

struct Screen {
    int width = 1080;
    int height = 1920;
    // Set by the game to keep the screen awake while it runs.
    bool neverSleep = false;
};

} // namespace platform
