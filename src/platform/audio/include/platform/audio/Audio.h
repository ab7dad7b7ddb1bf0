// The world's sound: the sounds made from recipes, a rate limit per sound, the
// master volume with mute and the focus mute, and the output. The output is
// a device of the system (the mixer runs on its thread), or a WAV capture that the
// frame loop feeds with each frame's real time, or nothing (headless): cues are
// still counted and rate-limited the same way, so tests see them.
// The game thread talks to the mixer through a lock-free ring only.
#pragma once

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/WavWriter.h"
#include "platform/core/System.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CommandRing;
class AudioDevice;

class Audio : public System {
public:
    using SoundId = int;
    static constexpr SoundId kNoSound = -1;
    static constexpr int kMaxSounds = 64;

    explicit Audio(World& world);
    ~Audio() override;

    // A named sound from its recipe; synthesized when output starts (at once
    // if it runs). A name already added answers its sound, recipe unchanged.
    SoundId add(std::string_view name, const SoundRecipe& recipe);
    SoundId find(std::string_view name) const;
    int soundCount() const { return static_cast<int>(recipes_.size()); }
    // A sound started less than this many seconds (of the frame loop's real
    // time) after its last start is skipped.
    void setMinInterval(SoundId id, float seconds);

    // Plays a one-shot sound at a volume and a pan (-1 left to 1 right);
    // false when the rate limit skipped it or the id is unknown.
    bool play(SoundId id, float gain = 1.0f, float pan = 0.0f);
    // A looping sound (ambient); stop() ends every voice of it.
    void loop(SoundId id, float gain);
    void stop(SoundId id);
    bool looping(SoundId id) const;

    // Volume 0..1 and mute from the settings; the focus mute from the window.
    void setVolume(float volume);
    void setMuted(bool muted);
    void setFocusMuted(bool muted);
    float volume() const { return volume_; }
    bool muted() const { return muted_; }
    bool focusMuted() const { return focusMuted_; }
    // What the mixer plays at: 0 when muted either way.
    float level() const;

    // Opens a device of the system (the window's audioDevice()) and plays to
    // it. None to be had (or none given) is one info line, and the game plays
    // silent (false).
    bool openDevice(std::unique_ptr<AudioDevice> device);
    // Writes what the mixer plays to a WAV file instead of a device.
    bool captureWav(const std::string& path);
    // Closes the capture (its header is written); false when it failed.
    bool finishCapture();
    bool deviceOpen() const;
    bool capturing() const { return wav_.isOpen(); }
    const std::string& error() const { return error_; }

    // Called once per frame by the frame loop with the frame's real time: the
    // clock of the rate limits, and the capture's mixing.
    void advance(double realSeconds);
    double clock() const { return clock_; }

    // Starts played and skipped by the rate limit, per sound (for tests and logs).
    int played(SoundId id) const;
    int skipped(SoundId id) const;

private:
    struct Entry {
        float minInterval = 0.0f;
        double last = -1e9;
        int played = 0;
        int skipped = 0;
        bool looping = false;
        float loopGain = 0.0f;
    };

    bool outputs() const;
    void renderSounds();
    void send(int kind, SoundId id, float gain, float pan);
    void drain();
    static void feed(void* self, float* stereo, int frames);

    std::vector<SoundRecipe> recipes_;
    std::vector<std::string> names_;
    std::array<Entry, kMaxSounds> entries_{};
    // Sounds keep their address while the mixer may read them.
    std::array<std::unique_ptr<Sound>, kMaxSounds> sounds_{};
    std::unique_ptr<CommandRing> ring_;
    std::unique_ptr<AudioDevice> device_;
    Mixer mixer_;
    std::atomic<float> masterLevel_{1.0f};
    WavWriter wav_;
    std::vector<float> block_;
    double clock_ = 0.0;
    std::uint64_t captured_ = 0;
    float volume_ = 1.0f;
    bool muted_ = false;
    bool focusMuted_ = false;
    std::string error_;
};

} // namespace platform
