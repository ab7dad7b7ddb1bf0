// The replay file written as the run goes, one flushed record per frame.
#include "content/ReplayRecorder.h"

#include "platform/core/BitCast.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/storage/Utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace content {

namespace {

// The counterpart of Bytes::u32, lowest byte first: 1080 goes out as 38 04 00 00.
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((v >> (8 * i)) & 0xffu);
    }
}

void putU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        out += static_cast<char>((v >> (8 * i)) & 0xffu);
    }
}

void putString(std::string& out, const std::string& s) {
    putU32(out, static_cast<std::uint32_t>(s.size()));
    out += s;
}

// 'E' and the frame count.
constexpr std::size_t kEndBytes = 1 + 8;

} // namespace

// Opens the file, writes the header and then listens to the pointer. On failure error_ is set and
// file_ stays null, which turns frame() and finish() into no-ops.
ReplayRecorder::ReplayRecorder(platform::World& world, const std::string& path,
                               const ReplayHeader& header, std::size_t maxBytes)
    : world_(world), path_(platform::Utf8::escapeForLine(path)), maxBytes_(maxBytes) {
    // Owner-only whatever the umask, like every file the game makes; a file
    // that was there keeps its mode.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
    } else if (errno == EEXIST) {
        // Without O_CREAT: this opens and empties the file that was found to exist.
        fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    }
    file_ = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (file_ == nullptr) {
        // The message is built before the close below, which could change errno. The descriptor is
        // closed by hand because no FILE took it over.
        error_ = path_ + ": cannot be written: " + std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return;
    }
    // The fields must go out in exactly the order ReplayReader::parse reads them, as nothing in
    // the file names them.
    std::string bytes(ReplayHeader::kMagic, sizeof ReplayHeader::kMagic);
    putU32(bytes, ReplayHeader::kFormat);
    putString(bytes, header.version);
    putU64(bytes, header.seed);
    putString(bytes, header.levelsDigest);
    putString(bytes, header.levelsDir);
    putString(bytes, header.scene);
    putU32(bytes, platform::bitCast<std::uint32_t>(header.timeScale));
    putU32(bytes, static_cast<std::uint32_t>(header.idLevel));
    putU32(bytes, static_cast<std::uint32_t>(header.playerLevel));
    bytes += static_cast<char>(header.randomLevels ? 1 : 0);
    putString(bytes, header.levelFile);
    write(bytes);
    // write() closes the file when it fails, so the callback is set only once the header is out.
    // It captures this, and the destructor has to take it back.
    if (file_ != nullptr) {
        world_.system<platform::Pointer>().setOnPolled([this](const platform::PointerState& s) {
            const platform::Screen& screen = world_.screen();
            frame(ReplayFrame{world_.time().realDelta(), s, screen.width, screen.height});
        });
    }
}

// Unhooks first, so that no poll can reach a recorder that is gone. No end record is written here:
// without finish() the file reads as cut short.
ReplayRecorder::~ReplayRecorder() {
    if (auto* pointer = world_.findSystem<platform::Pointer>()) {
        pointer->setOnPolled({});
    }
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void ReplayRecorder::frame(const ReplayFrame& f) {
    if (file_ == nullptr || finished_) {
        return;
    }
    std::string bytes;
    // The first frame forces a size record whatever the last size holds. It shares one string with
    // its frame, so the limit below accepts or drops both together.
    if (frames_ == 0 || f.screenWidth != lastWidth_ || f.screenHeight != lastHeight_) {
        bytes += 'S';
        putU32(bytes, static_cast<std::uint32_t>(f.screenWidth));
        putU32(bytes, static_cast<std::uint32_t>(f.screenHeight));
        lastWidth_ = f.screenWidth;
        lastHeight_ = f.screenHeight;
    }
    bytes += 'F';
    putU64(bytes, platform::bitCast<std::uint64_t>(f.delta));
    // The same bits that parse takes apart: down and held together give 3.
    bytes += static_cast<char>((f.pointer.down ? 1 : 0) | (f.pointer.held ? 2 : 0) |
                               (f.pointer.up ? 4 : 0) | (f.pointer.cancelled ? 8 : 0));
    putU32(bytes, platform::bitCast<std::uint32_t>(f.pointer.position.x));
    putU32(bytes, platform::bitCast<std::uint32_t>(f.pointer.position.y));
    // Room is kept for the end record.
    if (written_ + bytes.size() + kEndBytes > maxBytes_) {
        // A frame without a size record needs 18 + 9 = 27 bytes left, one with it 27 + 9 = 36. So
        // after any accepted frame the end record still fits. With file_ null, later calls return
        // at the top.
        platform::Log::error("replay {}: the recording stops after {} frames: a replay holds at "
                             "most {} bytes",
                             path_, frames_, maxBytes_);
        std::fclose(file_);
        file_ = nullptr;
        return;
    }
    write(bytes);
    ++frames_;
}

// Marks a clean end. The count lets the reader check that it saw every frame, and finished_ keeps
// later frames out, since reading stops at this record.
void ReplayRecorder::finish() {
    if (file_ == nullptr || finished_) {
        return;
    }
    std::string bytes = "E";
    putU64(bytes, static_cast<std::uint64_t>(frames_));
    write(bytes);
    finished_ = true;
}

// Needs an open file_. A failure closes it and sets it to null, so callers must test file_ again
// before using it. The header's bytes count towards the limit too.
void ReplayRecorder::write(const std::string& bytes) {
    written_ += bytes.size();
    // Flushed at once: what a crash leaves behind plays up to this frame.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() ||
        std::fflush(file_) != 0) {
        fail(std::strerror(errno));
    }
}

// Setting file_ to null after closing is what stops the recording and keeps the destructor from
// closing it twice.
void ReplayRecorder::fail(const std::string& reason) {
    error_ = path_ + ": cannot be written: " + reason;
    platform::Log::error("replay {}; the recording stops after {} frames", error_, frames_);
    std::fclose(file_);
    file_ = nullptr;
}

} // namespace content
