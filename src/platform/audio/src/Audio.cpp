// The world's sound: recipes, rate limits, master level and the output.
#include "platform/audio/Audio.h"

#include "CommandRing.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Synthesizer.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {

namespace {
// Frames mixed at a time into the capture: a 1/60 s frame is 735.
constexpr int kBlockFrames = 1024;
} // namespace

// add() never goes past kMaxSounds, so after this neither vector has to reallocate.
Audio::Audio(World& world) : System(world), ring_(std::make_unique<CommandRing>()) {
    recipes_.reserve(kMaxSounds);
    names_.reserve(kMaxSounds);
}

Audio::~Audio() {
    // The device's thread stops before the mixer and the sounds go.
    if (device_ != nullptr) {
        device_->close();
    }
    // A capture still running gets its final header here, even when nobody finished it explicitly.
    finishCapture();
}

// Exact match by linear search. The index found is the id, and the same id indexes recipes_,
// sounds_ and entries_.
Audio::SoundId Audio::find(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) {
            return static_cast<SoundId>(i);
        }
    }
    return kNoSound;
}

// A name already known returns its existing id and the new recipe is ignored, so adding twice is
// harmless.
Audio::SoundId Audio::add(std::string_view name, const SoundRecipe& recipe) {
    if (const SoundId known = find(name); known != kNoSound) {
        return known;
    }
    assert(recipes_.size() < static_cast<std::size_t>(kMaxSounds) &&
           "Audio: raise kMaxSounds for more sounds");
    // Where the assert is compiled out, a full table yields kNoSound, which play(), loop() and
    // stop() turn away.
    if (recipes_.size() >= static_cast<std::size_t>(kMaxSounds)) {
        return kNoSound;
    }
    const auto id = static_cast<SoundId>(recipes_.size());
    recipes_.push_back(recipe);
    names_.emplace_back(name);
    // With an output running, the samples must exist now, because send() takes their address from
    // sounds_. Otherwise rendering waits for renderSounds().
    if (outputs()) {
        sounds_[static_cast<std::size_t>(id)] =
            std::make_unique<Sound>(Synthesizer::render(recipe));
    }
    return id;
}

void Audio::setMinInterval(SoundId id, float seconds) {
    if (id >= 0 && id < soundCount()) {
        entries_[static_cast<std::size_t>(id)].minInterval = seconds;
    }
}

bool Audio::play(SoundId id, float gain, float pan) {
    if (id < 0 || id >= soundCount()) {
        return false;
    }
    // The 1e-6 absorbs float rounding: a minInterval of 0.05f widens to about 0.0500000007, so a
    // gap of exactly 0.05 s would be refused without it.
    Entry& e = entries_[static_cast<std::size_t>(id)];
    // A frame time summed to the interval counts as the interval (float seconds).
    if (clock_ - e.last + 1e-6 < static_cast<double>(e.minInterval)) {
        // A refused play leaves last alone, so the interval runs from the last accepted play and
        // constant requests cannot postpone the next one forever.
        e.skipped += 1;
        return false;
    }
    e.last = clock_;
    // Counted and reported as played even without an output, where send() drops the command.
    e.played += 1;
    send(static_cast<int>(AudioCommand::Kind::Play), id, gain, pan);
    return true;
}

void Audio::loop(SoundId id, float gain) {
    if (id < 0 || id >= soundCount()) {
        return;
    }
    Entry& e = entries_[static_cast<std::size_t>(id)];
    // A restart stops the old voice first, otherwise the loop would sound twice. The stop also
    // cuts one-shots of the same sound.
    if (e.looping) {
        send(static_cast<int>(AudioCommand::Kind::Stop), id, 0.0f, 0.0f);
    }
    // Remembered even while there is no output, so that resendLoops() can start the loop once one
    // opens.
    e.looping = true;
    e.loopGain = gain;
    send(static_cast<int>(AudioCommand::Kind::Loop), id, gain, 0.0f);
}

void Audio::stop(SoundId id) {
    if (id < 0 || id >= soundCount()) {
        return;
    }
    entries_[static_cast<std::size_t>(id)].looping = false;
    // Sent even when the sound is not looping, since the mixer matches voices by sound and so ends
    // one-shots too.
    send(static_cast<int>(AudioCommand::Kind::Stop), id, 0.0f, 0.0f);
}

bool Audio::looping(SoundId id) const {
    return id >= 0 && id < soundCount() && entries_[static_cast<std::size_t>(id)].looping;
}

void Audio::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // The mixing side picks the new level up at its next drain(), without going through the ring.
    masterLevel_.store(level());
}

void Audio::setMuted(bool muted) {
    muted_ = muted;
    masterLevel_.store(level());
}

void Audio::setFocusMuted(bool muted) {
    focusMuted_ = muted;
    masterLevel_.store(level());
}

// The two mutes are independent: either one silences, and volume_ survives both for when they are
// lifted.
float Audio::level() const {
    return muted_ || focusMuted_ ? 0.0f : volume_;
}

bool Audio::outputs() const {
    return deviceOpen() || wav_.isOpen();
}

void Audio::renderSounds() {
    // Sounds already rendered are kept, so pointers handed to the mixer earlier stay valid.
    for (std::size_t i = 0; i < recipes_.size(); ++i) {
        if (!sounds_[i]) {
            sounds_[i] = std::make_unique<Sound>(Synthesizer::render(recipes_[i]));
        }
    }
}

// Callers check the id first, and the sound must already be rendered when an output is open.
void Audio::send(int kind, SoundId id, float gain, float pan) {
    if (!outputs()) {
        return;
    }
    AudioCommand c;
    c.kind = static_cast<AudioCommand::Kind>(kind);
    c.sound = sounds_[static_cast<std::size_t>(id)].get();
    c.gain = gain;
    c.pan = pan;
    // A full ring (the device stalled) drops the cue rather than wait for it.
    (void)ring_->push(c);
}

// Runs on whichever side mixes: the device callback through feed(), or advance() during a capture.
// Commands apply in the order they were sent, which the stop-then-loop restart relies on.
void Audio::drain() {
    mixer_.setMaster(masterLevel_.load());
    // Nothing sounds yet, so nothing can click: the new level holds from the
    // first sample (a sound started muted stays silent).
    if (mixer_.activeVoices() == 0) {
        mixer_.settleMaster();
    }
    AudioCommand c;
    while (ring_->pop(c)) {
        switch (c.kind) {
        case AudioCommand::Kind::Play:
            mixer_.start(c.sound, c.gain, c.pan, false);
            break;
        case AudioCommand::Kind::Loop:
            mixer_.start(c.sound, c.gain, c.pan, true);
            break;
        case AudioCommand::Kind::Stop:
            mixer_.stop(c.sound);
            break;
        case AudioCommand::Kind::StopAll:
            mixer_.stopAll();
            break;
        }
    }
}

// The device hands back the pointer given to open(). Draining first lets queued commands be heard
// in this very block.
void Audio::feed(void* self, float* stereo, int frames) {
    auto* a = static_cast<Audio*>(self);
    a->drain();
    a->mixer_.mix(stereo, frames);
}

// Sounds already asked for keep going once the output starts: the loops.
namespace {
template <class Entries, class Send>
void resendLoops(const Entries& entries, int count, Send send) {
    for (int i = 0; i < count; ++i) {
        if (entries[static_cast<std::size_t>(i)].looping) {
            send(i, entries[static_cast<std::size_t>(i)].loopGain);
        }
    }
}
} // namespace

bool Audio::openDevice(std::unique_ptr<AudioDevice> device) {
    // Only one output at a time: true if a device is already open, false if a capture holds the
    // sound. The device passed in is then discarded.
    if (outputs()) {
        return deviceOpen();
    }
    if (device == nullptr) {
        error_ = "no device given";
        Log::info("audio: no sound device ({}); the game plays silent", error_);
        return false;
    }
    device_ = std::move(device);
    // The callback may run as soon as open() starts the device, so samples, level and queued loops
    // are all prepared before that call. The loops are pushed directly because send() drops
    // commands until the device is open.
    renderSounds();
    mixer_.setMaster(masterLevel_.load());
    mixer_.settleMaster();
    // The loops asked for before the output existed start with it.
    resendLoops(entries_, soundCount(), [this](int id, float gain) {
        AudioCommand c;
        c.kind = AudioCommand::Kind::Loop;
        c.sound = sounds_[static_cast<std::size_t>(id)].get();
        c.gain = gain;
        (void)ring_->push(c);
    });
    if (!device_->open(Sound::kRate, &Audio::feed, this)) {
        error_ = device_->error();
        Log::info("audio: no sound device ({}); the game plays silent", error_);
        // Empties the loops queued above, or a later successful output would start each of them
        // twice. Their looping flags remain, so they are queued again then.
        AudioCommand c;
        while (ring_->pop(c)) {
        }
        // A device that would not open is not kept: another may be given later.
        device_.reset();
        return false;
    }
    return true;
}

bool Audio::captureWav(const std::string& path) {
    if (deviceOpen() || wav_.isOpen()) {
        error_ = "the sound already goes to a device or a file";
        return false;
    }
    if (!wav_.open(path, Sound::kRate)) {
        error_ = wav_.error();
        Log::error("audio: cannot write {}", error_);
        return false;
    }
    // The file is open by now, so outputs() is true and the loops below can go through send(),
    // which needs the rendered samples.
    renderSounds();
    block_.assign(static_cast<std::size_t>(2 * kBlockFrames), 0.0f);
    captured_ = 0;
    mixer_.setMaster(masterLevel_.load());
    mixer_.settleMaster();
    resendLoops(entries_, soundCount(), [this](int id, float gain) {
        send(static_cast<int>(AudioCommand::Kind::Loop), id, gain, 0.0f);
    });
    return true;
}

// With no capture running this returns true, so the destructor can call it after an explicit
// finish.
bool Audio::finishCapture() {
    if (!wav_.isOpen()) {
        return true;
    }
    const bool ok = wav_.close();
    if (!ok) {
        error_ = wav_.error();
        Log::error("audio: {}", error_);
    }
    return ok;
}

bool Audio::deviceOpen() const {
    return device_ != nullptr && device_->isOpen();
}

void Audio::advance(double realSeconds) {
    // Negative time counts as zero, so the clock never runs backwards. It moves without a capture
    // too, since play() measures its intervals on it.
    clock_ += realSeconds > 0.0 ? realSeconds : 0.0;
    if (!wav_.isOpen()) {
        return;
    }
    // The capture follows the clock to the sample, whatever the frame lengths.
    const auto due = static_cast<std::uint64_t>(std::llround(clock_ * Sound::kRate));
    // Rounding the total rather than each step avoids drift: at 1/144 s a step is 306.25 samples,
    // so four steps give 1225, not 4 x 306 = 1224. Commands take effect before the samples of this
    // step.
    drain();
    while (captured_ < due) {
        // A 0.05 s step needs 2205 frames and is mixed as 1024, 1024 and 157, so block_ never
        // overflows.
        const int n = static_cast<int>(std::min<std::uint64_t>(due - captured_, kBlockFrames));
        mixer_.mix(block_.data(), n);
        wav_.write(block_.data(), n);
        captured_ += static_cast<std::uint64_t>(n);
    }
}

// An unknown id counts as zero plays.
int Audio::played(SoundId id) const {
    return id >= 0 && id < soundCount() ? entries_[static_cast<std::size_t>(id)].played : 0;
}

int Audio::skipped(SoundId id) const {
    return id >= 0 && id < soundCount() ? entries_[static_cast<std::size_t>(id)].skipped : 0;
}

} // namespace platform
