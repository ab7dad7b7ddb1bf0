// Where the mixed sound goes: a device of the system (the window hands out
// SDL2's), opened for interleaved float stereo at the mixer's rate. The device
// calls the feed from its own thread.
#pragma once

#include <string>

namespace platform {

class AudioDevice {
public:
    // Fills frames stereo frames; runs on the device's thread.
    using Feed = void (*)(void* user, float* stereo, int frames);

    virtual ~AudioDevice() = default;

    // False with error() set when the system has no device to give.
    virtual bool open(int rate, Feed feed, void* user) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual const std::string& error() const = 0;
};

} // namespace platform
