// Opening, feeding and closing SDL2's audio device.
#include "SdlAudioDevice.h"

#include <SDL.h>

namespace platform {

SdlAudioDevice::~SdlAudioDevice() {
    close();
}

bool SdlAudioDevice::open(int rate, Feed feed, void* user) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    initialised_ = true;
    feed_ = feed;
    user_ = user;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 12 ms a block: short enough that a tap is heard with it.
    want.samples = 512;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts whatever the hardware wants from this format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        close();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (initialised_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialised_ = false;
    }
}

void SdlAudioDevice::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* d = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    d->feed_(d->user_, reinterpret_cast<float*>(stream), frames);
}

} // namespace platform
