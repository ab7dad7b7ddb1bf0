// SDL2's audio device: opened for interleaved float stereo at the mixer's rate;
// SDL calls the feed from its own thread.
#pragma once

#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <string>

namespace platform {

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False with error() set when SDL has no device to give.
    bool open(int rate, Feed feed, void* user) override;
    void close() override;
    bool isOpen() const override { return device_ != 0; }
    const std::string& error() const override { return error_; }

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    bool initialised_ = false;
    Feed feed_ = nullptr;
    void* user_ = nullptr;
    std::string error_;
};

} // namespace platform
