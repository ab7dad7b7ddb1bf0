// Writes a replay while the game runs (--record FILE): the header at once,
// then every frame's time and pointer as the frame latches them, each frame
// flushed to the file at once, so a crash leaves a replay that plays up to
// its last frame. finish() writes the end record of a clean exit.
#pragma once

#include "content/ReplayHeader.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace platform {
class World;
}

namespace content {

class ReplayRecorder {
public:
    // Opens the file and writes the header; ok() tells whether it could. A
    // new file is the owner's only (0600); one replaced keeps its mode. The
    // recording stops (logged once) before the file would pass maxBytes, the
    // most a replay may hold, so what was recorded can always be played.
    ReplayRecorder(platform::World& world, const std::string& path, const ReplayHeader& header,
                   std::size_t maxBytes = ReplayHeader::kMaxFileBytes);
    // Unhooks from the pointer and closes the file (without the end record
    // when finish() was not called).
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    bool ok() const { return file_ != nullptr; }
    // Why the file could not be opened or written: "<path>: <reason>".
    const std::string& error() const { return error_; }
    long long frames() const { return frames_; }

    // One frame; called by the pointer's hook, public for tests.
    void frame(const ReplayFrame& f);
    // The end record: the recorded run ended cleanly.
    void finish();

private:
    void write(const std::string& bytes);
    void fail(const std::string& reason);

    platform::World& world_;
    std::string path_;
    std::FILE* file_ = nullptr;
    std::string error_;
    std::size_t maxBytes_;
    std::size_t written_ = 0;
    long long frames_ = 0;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    bool finished_ = false;
};

} // namespace content
