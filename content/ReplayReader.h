// Reads a replay file (--replay FILE) whole: its header and every whole frame.
// Names and bytes from the file reach the messages escaped.
// A file cut short (no end record, or a last frame half written) is not an
// error: it plays up to its last whole frame, and says where it stopped.
#pragma once

#include "content/ReplayHeader.h"
#include "platform/storage/Result.h"

#include <string>
#include <vector>

namespace content {

struct Replay {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;
    // The end record was there: the recorded run ended cleanly.
    bool complete = false;
    // When not complete: why the frames stop where they do.
    std::string stopReason;
};

class ReplayReader {
public:
    // The replay, or why it cannot be played: "<path>: <reason>" (no such
    // file, larger than ReplayHeader::kMaxFileBytes (refused before it is
    // read), not a replay, another format, a header cut short, a header
    // field out of range). A frame with a time or position that is not a
    // finite number ends the frames there, as damage does.
    static platform::Result<Replay> read(const std::string& path);
    static platform::Result<Replay> parse(const std::string& bytes, const std::string& path);
};

} // namespace content
