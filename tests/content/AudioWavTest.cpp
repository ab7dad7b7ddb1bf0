// End to end: the bot plays two levels headless with --audio-wav. The file is
// the run's length, not silent, and the win cue's fanfare starts at each
// "level won" frame; with the sound set off in the settings it is silent.
// The bot's run is the same with and without the file.
#include "TempFolder.h"
#include "content/DataAssets.h"
#include "content/MainScene.h"
#include "content/Program.h"
#include "data/PlayerSettings.h"
#include "game/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The left channel of a 16-bit stereo WAV, as floats.
std::vector<float> leftOf(const std::filesystem::path& file, int& rate) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    std::vector<float> out;
    if (b.size() < 44) {
        return out;
    }
    rate = static_cast<int>(b[24] | b[25] << 8 | b[26] << 16 | b[27] << 24);
    for (std::size_t i = 44; i + 3 < b.size(); i += 4) {
        const auto v = static_cast<std::int16_t>(static_cast<std::uint16_t>(b[i] | b[i + 1] << 8));
        out.push_back(static_cast<float>(v) / 32768.0f);
    }
    return out;
}

double rms(const std::vector<float>& s, double from, double to, int rate) {
    const auto a = static_cast<std::size_t>(std::max(0.0, from) * rate);
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * rate));
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

// Goertzel: the power of one frequency over a stretch.
double powerAt(const std::vector<float>& s, double hz, double from, double to, int rate) {
    const auto a = static_cast<std::size_t>(std::max(0.0, from) * rate);
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * rate));
    const double w = 2.0 * 3.14159265358979 * hz / rate;
    const double k = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (std::size_t i = a; i < b; ++i) {
        const double s0 = s[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double n = static_cast<double>(b > a ? b - a : 1);
    return (s1 * s1 + s2 * s2 - k * s1 * s2) / (n * n);
}

struct BotRun {
    std::string lines;
    std::vector<double> wins; // seconds into the file at which each win's frame began
};

BotRun runBot(const std::filesystem::path& dataDir, const std::string& wav) {
    content::RunOptions o;
    o.bot = true;
    o.levels = 2;
    o.seed = 1;
    o.frames = 200000;
    o.dataDir = dataDir.string();
    o.audioWav = wav;
    BotRun r;
    bool won = false;
    o.afterFrame = [&r, &won](platform::World& world) {
        if (GameManager::isWin() && !won) {
            const double clock = world.system<platform::Audio>().clock();
            r.wins.push_back(clock - world.time().realDelta());
        }
        won = GameManager::isWin();
    };
    std::FILE* out = std::tmpfile();
    EXPECT_TRUE(content::runHeadless(o, out).has_value());
    std::rewind(out);
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        r.lines += static_cast<char>(c);
    }
    std::fclose(out);
    r.lines = r.lines.substr(0, r.lines.find(" wall_time="));
    return r;
}

TEST(AudioWavTest, ABotRunSoundsWithTheWinCueAfterEachWin) {
    TempFolder tmp;
    const std::filesystem::path wav = tmp.path() / "run.wav";
    const BotRun run = runBot(tmp.path() / "data", wav.string());
    ASSERT_EQ(run.wins.size(), 2u) << run.lines;

    int rate = 0;
    const std::vector<float> left = leftOf(wav, rate);
    ASSERT_EQ(rate, 44100);
    const double seconds = static_cast<double>(left.size()) / rate;
    EXPECT_GT(seconds, run.wins.back()) << "the file lasts the run";
    EXPECT_GT(rms(left, 0.0, seconds, rate), 0.01) << "not silent";
    for (double t : run.wins) {
        SCOPED_TRACE(t);
        // The fanfare's first note (G4, 392 Hz) over the first tenth of a second,
        // against the same stretch half a second before.
        const double cue = powerAt(left, 392.0, t, t + 0.11, rate);
        const double before = powerAt(left, 392.0, t - 0.5, t - 0.39, rate);
        EXPECT_GT(cue, 20.0 * before) << "the win cue's note starts with the win";
        EXPECT_GT(rms(left, t, t + 0.6, rate), 2.0 * rms(left, t - 1.5, t - 0.1, rate));
    }

    // The same run without a file prints the same lines: sound never steers the battle.
    TempFolder other;
    EXPECT_EQ(runBot(other.path() / "data", "").lines, run.lines);
}

TEST(AudioWavTest, WithTheSoundOffTheFileIsSilent) {
    TempFolder tmp;
    const std::filesystem::path data = tmp.path() / "data";
    std::filesystem::create_directories(data);
    // The player turned the sound off in an earlier run.
    platform::DataDirectory::setOverride(data.string());
    content::resetMainAssets();
    content::playerSettings()->setSoundOn(false);
    content::resetMainAssets();
    platform::DataDirectory::setOverride("");

    const std::filesystem::path wav = tmp.path() / "off.wav";
    const BotRun run = runBot(data, wav.string());
    ASSERT_EQ(run.wins.size(), 2u) << run.lines;
    int rate = 0;
    const std::vector<float> left = leftOf(wav, rate);
    ASSERT_GT(left.size(), static_cast<std::size_t>(rate) * 5);
    float peak = 0.0f;
    for (float x : left) {
        peak = std::max(peak, std::fabs(x));
    }
    EXPECT_EQ(peak, 0.0f);
}

} // namespace
