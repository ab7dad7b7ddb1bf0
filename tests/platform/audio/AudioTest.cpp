// The world's sound: the rate limit per sound on the frame loop's clock, the
// WAV capture (what the mixer plays, to the sample), mute and volume, and no
// device headless.
#include "platform/audio/Audio.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

using platform::Audio;
using platform::SoundRecipe;

// The samples are interleaved, left then right, so a stereo file holds two for each tick of the
// rate. All zero and empty when the file was too short to have a header.
struct Wav {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// Reads the plain layout with a 44-byte header and the samples right behind it. The fields are
// taken from fixed offsets, so a file with further chunks before the data would be misread. A file
// that cannot be opened gives no bytes and returns the empty Wav.
Wav readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    if (bytes.size() < 44) {
        return w;
    }
    // Puts together four bytes, lowest first. The step through unsigned char matters where char is
    // signed: 0xAC would otherwise spread its sign over the upper bits. For 44100 the bytes are 44
    // AC 00 00, that is 0x44 | 0xAC << 8.
    auto u32 = [&bytes](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    // The channel count has two bytes. The mask removes the other two, which already belong to the
    // rate at offset 24.
    w.channels = static_cast<int>(u32(22) & 0xFFFF);
    w.rate = static_cast<int>(u32(24));
    const std::uint32_t data = u32(40);
    // An EXPECT and not an ASSERT, because GoogleTest's ASSERT macros return without a value and
    // this function has to return a Wav.
    EXPECT_EQ(data + 44, bytes.size()) << "the header holds the data's size";
    w.samples.resize(data / 2);
    for (std::size_t i = 0; i < w.samples.size(); ++i) {
        // Joined as unsigned 16 bits and then read as signed, so the bytes FF FF become -1.
        w.samples[i] = static_cast<std::int16_t>(
            static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[44 + 2 * i])) |
            static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[45 + 2 * i])) << 8);
    }
    return w;
}

// With a decay of zero the level does not fall during the 0.1 seconds, so the peak to expect is
// simply the gain, half of full scale.
SoundRecipe beep() {
    SoundRecipe r;
    r.seconds = 0.1f;
    r.pitch = 1000.0f;
    r.decay = 0.0f;
    r.gain = 0.5f;
    return r;
}

class AudioTest : public ::testing::Test {
protected:
    ~AudioTest() override {
        // The overload with an error code does not throw when there is no such file, as in the
        // tests that capture nothing, and a destructor must not throw.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    // The process id and a random number: the browser build's processes all
    // have the id 42, and CTest runs them side by side.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("tidelines-audio-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(std::random_device{}()) + ".wav");
    platform::World world;
};

TEST_F(AudioTest, ASoundIsSkippedUntilItsIntervalHasPassed) {
    struct Case {
        float interval;
        double frame; // seconds between tries
        int tries;
        int played;
    };
    const Case cases[] = {
        {0.0f, 0.0, 5, 5},         // no limit: every start, even within one frame
        {0.1f, 0.0, 5, 1},         // one frame: the first only
        {0.1f, 1.0 / 60.0, 12, 2}, // 0, then the first try at or past 0.1 s (7th)
        {0.1f, 0.05, 6, 3},        // 0, 0.1, 0.2
        {0.1f, 0.2, 4, 4},         // slower than the limit: every one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        SCOPED_TRACE(c.frame);
        platform::World w;
        Audio& audio = w.system<Audio>();
        const Audio::SoundId id = audio.add("beep", beep());
        audio.setMinInterval(id, c.interval);
        // The sound is tried before the clock moves, so the first try is at time 0. In the third
        // case the twelve tries end at 11 / 60 = 0.183 s, short of a second interval, which leaves
        // two starts.
        for (int i = 0; i < c.tries; ++i) {
            audio.play(id);
            audio.advance(c.frame);
        }
        EXPECT_EQ(audio.played(id), c.played);
        // A try that is held back is counted as well, so played and skipped together give the
        // number of tries.
        EXPECT_EQ(audio.skipped(id), c.tries - c.played);
    }
}

TEST_F(AudioTest, NamesFindTheirSoundAndAreAddedOnce) {
    Audio& audio = world.system<Audio>();
    const Audio::SoundId a = audio.add("a", beep());
    const Audio::SoundId b = audio.add("b", beep());
    EXPECT_NE(a, b);
    // Adding a known name gives back the id it already has, not a new sound.
    EXPECT_EQ(audio.add("a", beep()), a);
    EXPECT_EQ(audio.find("b"), b);
    EXPECT_EQ(audio.find("c"), Audio::kNoSound);
    EXPECT_FALSE(audio.play(Audio::kNoSound));
    EXPECT_FALSE(audio.deviceOpen()) << "nothing opens a device unless asked";
}

TEST_F(AudioTest, TheCaptureHoldsWhatWasPlayedAtItsTime) {
    Audio& audio = world.system<Audio>();
    const Audio::SoundId id = audio.add("beep", beep());
    ASSERT_TRUE(audio.captureWav(path.string())) << audio.error();
    // Sixty advances of 1/60 s are 735 stereo ticks each, 44100 in all, or 88200 samples. The
    // sound starts at frame 30, after 30 * 735 = 22050 ticks, which is exactly 0.5 s.
    for (int frame = 0; frame < 60; ++frame) {
        if (frame == 30) {
            audio.play(id, 1.0f, 0.0f);
        }
        audio.advance(1.0 / 60.0);
    }
    ASSERT_TRUE(audio.finishCapture());
    const Wav w = readWav(path);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.channels, 2);
    ASSERT_EQ(w.samples.size(), static_cast<std::size_t>(2 * 44100)) << "one second, to the sample";
    // Silent before the frame that played it, the beep's 0.1 s after, silent again.
    auto peakOf = [&w](double from, double to) {
        // Times are turned into whole stereo pairs before doubling, so a range starts on a left
        // sample and covers both channels.
        int p = 0;
        for (auto i = static_cast<std::size_t>(from * 44100) * 2;
             i < static_cast<std::size_t>(to * 44100) * 2; ++i) {
            p = std::max(p, std::abs(static_cast<int>(w.samples[i])));
        }
        return p;
    };
    EXPECT_EQ(peakOf(0.0, 0.5), 0);
    EXPECT_NEAR(peakOf(0.5, 0.6), 0.5 * 32767, 200);
    // Starts at 0.62 s and not at 0.6 s, leaving a little room for the sound to end.
    EXPECT_EQ(peakOf(0.62, 1.0), 0);
}

// The beep's gain of 0.5 times the volume gives the peak: about 16384 at full volume and 8192 at
// half. Both kinds of mute must bring it to zero.
TEST_F(AudioTest, MutedOrUnfocusedTheCaptureIsSilentAndTheVolumeScalesIt) {
    struct Case {
        const char* name;
        float volume;
        bool muted;
        bool unfocused;
        double peak;
    };
    for (const Case& c :
         {Case{"full", 1.0f, false, false, 0.5}, Case{"half", 0.5f, false, false, 0.25},
          Case{"muted", 1.0f, true, false, 0.0}, Case{"unfocused", 1.0f, false, true, 0.0}}) {
        SCOPED_TRACE(c.name);
        platform::World w;
        Audio& audio = w.system<Audio>();
        const Audio::SoundId id = audio.add("beep", beep());
        audio.setVolume(c.volume);
        audio.setMuted(c.muted);
        audio.setFocusMuted(c.unfocused);
        ASSERT_TRUE(audio.captureWav(path.string()));
        // A loop and not a single play, so there is sound to measure for the whole half second.
        audio.loop(id, 1.0f);
        for (int frame = 0; frame < 30; ++frame) {
            audio.advance(1.0 / 60.0);
        }
        // The capture is finished before the file is read, because readWav compares the size in
        // the header with the length of the file.
        ASSERT_TRUE(audio.finishCapture());
        const Wav wav = readWav(path);
        int p = 0;
        for (std::int16_t s : wav.samples) {
            p = std::max(p, std::abs(static_cast<int>(s)));
        }
        EXPECT_NEAR(p, c.peak * 32767, 200);
        // Muting silences the loop but does not stop it.
        EXPECT_TRUE(audio.looping(id));
    }
}

TEST_F(AudioTest, ACaptureThatCannotBeCreatedSaysWhere) {
    Audio& audio = world.system<Audio>();
    EXPECT_FALSE(audio.captureWav("/nonexistent-folder/x.wav"));
    EXPECT_NE(audio.error().find("/nonexistent-folder/x.wav"), std::string::npos) << audio.error();
    EXPECT_FALSE(audio.capturing());
}

// A device that plays nothing: what the audio asked of it, and its feed.
struct FakeDevice : platform::AudioDevice {
    // Kept outside the device, because the audio takes ownership of the device and destroys it.
    // The test can then still read closed afterwards, so this record has to outlive the audio.
    struct Seen {
        int rate = 0;
        Feed feed = nullptr;
        void* user = nullptr;
        bool closed = false;
    };
    explicit FakeDevice(Seen& seen, bool works = true) : seen_(seen), works_(works) {}
    bool open(int rate, Feed feed, void* user) override {
        // The request is recorded even when the device is set to fail, and closed starts again at
        // false.
        seen_ = {rate, feed, user, false};
        open_ = works_;
        return works_;
    }
    void close() override {
        open_ = false;
        seen_.closed = true;
    }
    bool isOpen() const override { return open_; }
    const std::string& error() const override { return error_; }

    Seen& seen_;
    bool works_;
    bool open_ = false;
    std::string error_ = "no such device";
};

TEST_F(AudioTest, TheDeviceGivenIsOpenedAtTheMixersRateFedAndClosedWithTheAudio) {
    FakeDevice::Seen seen;
    {
        // The inner scope ends the world, and the audio with it, while seen lives on for the last
        // check.
        platform::World w;
        Audio& audio = w.system<Audio>();
        const Audio::SoundId id = audio.add("beep", beep());
        ASSERT_TRUE(audio.openDevice(std::make_unique<FakeDevice>(seen)));
        EXPECT_TRUE(audio.deviceOpen());
        EXPECT_EQ(seen.rate, 44100);
        ASSERT_NE(seen.feed, nullptr);
        EXPECT_FALSE(audio.captureWav(path.string())) << "one output at a time";
        audio.play(id, 1.0f, 0.0f);
        audio.advance(1.0 / 60.0);
        // The device's thread asks for a block: the beep is in it.
        std::vector<float> block(2 * 512, 0.0f);
        // Called by hand with the user pointer the audio gave to open. The block has 512 ticks of
        // two floats, which is why the vector holds twice as many.
        seen.feed(seen.user, block.data(), 512);
        float peak = 0.0f;
        for (float v : block) {
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_GT(peak, 0.1f);
        EXPECT_FALSE(seen.closed);
    }
    EXPECT_TRUE(seen.closed) << "the device stops before the mixer goes";
}

TEST_F(AudioTest, NoDeviceOrOneThatFailsLeavesTheGameSilent) {
    Audio& audio = world.system<Audio>();
    EXPECT_FALSE(audio.openDevice(nullptr));
    EXPECT_FALSE(audio.deviceOpen());
    FakeDevice::Seen seen;
    // A device that refuses to open leaves the audio without one, and the device's own message
    // must come through audio.error().
    EXPECT_FALSE(audio.openDevice(std::make_unique<FakeDevice>(seen, false)));
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_EQ(audio.error(), "no such device");
    // The file can still take the sound.
    EXPECT_TRUE(audio.captureWav(path.string())) << audio.error();
    EXPECT_TRUE(audio.finishCapture());
}

} // namespace
