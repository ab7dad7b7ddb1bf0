// Harness of the replay reader (--replay FILE) and its playback: any bytes are
// refused with one escaped line naming the file, or read as a replay that stops
// early only with a named reason; an accepted replay is refused with a reason or
// plays all its frames to its end or to its named stop. The version and the
// level files are made those of this build first (the built-in levels, never a
// fuzzed folder), so every replay the reader takes is played.
#include "FuzzInput.h"

#include "content/Levels.h"
#include "content/ReplayPlayer.h"
#include "content/ReplayReader.h"
#include "platform/storage/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

bool oneEscapedLine(const std::string& text) {
    return platform::Utf8::escapeForLine(text) == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    auto read = content::ReplayReader::parse(bytes, "runs/run.bin");
    if (!read) {
        fuzz::require(read.error().starts_with("runs/run.bin: ") &&
                          read.error().size() > sizeof "runs/run.bin: ",
                      "a refusal names the file and says why");
        fuzz::require(oneEscapedLine(read.error()), "a refusal is one escaped line");
        return 0;
    }
    content::Replay replay = std::move(read.value());
    fuzz::require(content::ReplayHeader::validTimeScale(replay.header.timeScale),
                  "an accepted speed is one the program runs at");
    fuzz::require(replay.complete || !replay.stopReason.empty(), "frames that end early say why");
    fuzz::require(oneEscapedLine(replay.stopReason), "a stop reason is one escaped line");

    replay.header.version = TIDELINES_VERSION;
    replay.header.levelsDir.clear();
    replay.header.levelsDigest = content::Levels::digest(content::Levels::defaultFolder());
    static std::FILE* out = std::fopen("/dev/null", "w");
    std::string error;
    auto played = content::ReplayPlayer::play(replay, "", out, &error);
    if (!played) {
        fuzz::require(!error.empty(), "a refused replay says why");
        fuzz::require(oneEscapedLine(error), "a refusal is one escaped line");
        return 0;
    }
    fuzz::require(played->frames == static_cast<long long>(replay.frames.size()),
                  "an accepted replay plays every frame");
    fuzz::require(played->replayStop == (replay.complete ? "" : replay.stopReason),
                  "a replay cut short stops where it says");
    return 0;
}
