// The records of a replay file (--record / --replay): what makes a run
// repeatable. The header says what the run started from (program version,
// seed, level files, start scene, speed, saved progress); then one frame
// record per frame: the real frame time and the pointer as the frame latched it.
//
// Layout, little-endian: "TDLREPLY" and a format number (u32); the header's
// fields in the order below (strings as u32 length + bytes, float f32, bool
// u8, integers i32/u64; levelFile from format 3 on); then frame records 'F' f64 delta, u8 buttons
// (1 down, 2 held, 4 up, 8 cancelled), f32 x, f32 y, each after an 'S' u32 width, u32 height record
// when the screen's size changed (always before the first frame: a window's
// size decides where the ships are drawn); and at a clean end 'E' u64 frame
// count. A file without its end record was cut short (a crash): its whole
// frames still play.
#pragma once

#include "platform/input/PointerState.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace content {

struct ReplayHeader {
    static constexpr char kMagic[8] = {'T', 'D', 'L', 'R', 'E', 'P', 'L', 'Y'};
    // The largest replay file read, and written: a frame takes 18 bytes, so
    // this holds some 3.7 million frames (17 hours at 60 frames a second),
    // while reading one whole stays near 200 MB of memory.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
    // The speeds a run takes from outside (--time-scale, a replay's header).
    static constexpr float kMaxTimeScale = 100.0f;
    // Written so that NaN, failing both comparisons, is refused.
    static bool validTimeScale(float scale) { return scale >= 0.0f && scale <= kMaxTimeScale; }
    static constexpr std::uint32_t kFormat = 3;
    // Format 2 had no levelFile; it is still read.
    static constexpr std::uint32_t kOldestFormat = 2;

    // The version of the program that recorded it; another one may play
    // the same input differently, so it is refused.
    std::string version;
    std::uint64_t seed = 0;
    // Levels::digest of the level folder played; empty folder: the built-in one.
    std::string levelsDigest;
    std::string levelsDir;
    std::string scene = "Loading";
    float timeScale = 1.0f;
    // The saved progress the run started from.
    std::int32_t idLevel = 0;
    std::int32_t playerLevel = 1;
    bool randomLevels = false;
    // A replay of one level (a solver's solution): that level's file name;
    // levelsDigest is then the digest of that file alone, and the replay
    // plays while the other level files change. Empty: the whole folder.
    std::string levelFile;
};

struct ReplayFrame {
    // Real seconds, exactly as the frame loop was given them.
    double delta = 0.0;
    platform::PointerState pointer;
    // The screen's size in pixels during the frame.
    int screenWidth = 1080;
    int screenHeight = 1920;
};

} // namespace content
