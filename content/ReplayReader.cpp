// Reading a replay file: the header must be whole; frames are read while
// they are whole, and the end record tells a clean end from a cut one.
#include "content/ReplayReader.h"

#include "platform/core/BitCast.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/Utf8.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>

namespace content {

namespace {

// The longest text a header holds (a folder path); longer is damage.
constexpr std::uint32_t kMaxString = 4096;

// A cursor over the file's bytes. The number readers check no bounds, so a caller asks has()
// before them; text() checks for itself, because its length comes from the file.
class Bytes {
public:
    explicit Bytes(const std::string& s) : s_(s) {}

    // Written as a subtraction so that a huge n cannot wrap the sum; this holds while at_ never
    // passes the size. With 20 bytes and at_ at 12, has(8) is true and has(9) is false.
    bool has(std::size_t n) const { return s_.size() - at_ >= n; }
    std::size_t left() const { return s_.size() - at_; }

    std::uint8_t u8() { return static_cast<std::uint8_t>(s_[at_++]); }
    // Puts the lowest byte first whatever the machine's own byte order: 38 04 00 00 gives 0x438,
    // which is 1080.
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<std::uint32_t>(u8()) << (8 * i);
        }
        return v;
    }
    std::uint64_t u64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) {
            // Widened before the shift, which reaches 56 bits and would be undefined on a 32-bit
            // value.
            v |= static_cast<std::uint64_t>(u8()) << (8 * i);
        }
        return v;
    }
    // False leaves the cursor past the length, so a caller must give up rather than read on. A
    // length of 0 is a valid, empty text.
    bool text(std::string& out) {
        if (!has(4)) {
            return false;
        }
        std::uint32_t n = u32();
        // Both tests come before the copy: substr would quietly shorten a text that runs past the
        // end, and at_ would then move beyond the size and break has().
        if (n > kMaxString || !has(n)) {
            return false;
        }
        out = s_.substr(at_, n);
        at_ += n;
        return true;
    }

private:
    const std::string& s_;
    std::size_t at_ = 0;
};

// What follows the 'F' tag: delta, buttons, x and y, 17 bytes; the tag makes it 18.
constexpr std::size_t kFrameBytes = 8 + 1 + 4 + 4;

} // namespace

platform::Result<Replay> ReplayReader::read(const std::string& path) {
    // The size is looked at before a byte is read, so a huge file costs nothing.
    auto bytes =
        platform::FileStore::readText(path, ReplayHeader::kMaxFileBytes, platform::Report::Silent);
    if (!bytes) {
        return platform::Result<Replay>::failure(platform::Utf8::escapeForLine(path) +
                                                 ": cannot be read: " + bytes.error());
    }
    return parse(bytes.value(), path);
}

platform::Result<Replay> ReplayReader::parse(const std::string& data, const std::string& path) {
    // Only for trouble in the header. Once frames are being read, damage sets stopReason and still
    // returns success with the frames read so far.
    auto refuse = [&](const std::string& reason) {
        return platform::Result<Replay>::failure(
            platform::Utf8::escapeForLine(path + ": " + reason));
    };
    Bytes in(data);
    // The length is tested first, so memcmp never reads past a shorter file.
    if (!in.has(sizeof ReplayHeader::kMagic) ||
        std::memcmp(data.data(), ReplayHeader::kMagic, sizeof ReplayHeader::kMagic) != 0) {
        return refuse("not a tidelines replay");
    }
    // The comparison used data directly, so the cursor still has to step over the magic.
    for (std::size_t i = 0; i < sizeof ReplayHeader::kMagic; ++i) {
        in.u8();
    }
    if (!in.has(4)) {
        return refuse("the header is cut short");
    }
    std::uint32_t format = in.u32();
    // Checked before any other field is read, since the format decides which fields follow.
    if (format < ReplayHeader::kOldestFormat || format > ReplayHeader::kFormat) {
        return refuse(fmt::format("replay format {}, this program reads formats {} to {}", format,
                                  ReplayHeader::kOldestFormat, ReplayHeader::kFormat));
    }
    Replay r;
    ReplayHeader& h = r.header;
    // The && chain stops at the first field that does not fit, and its order is the file's layout.
    // has(8) covers the seed.
    bool whole = in.text(h.version) && in.has(8);
    if (whole) {
        h.seed = in.u64();
        whole = in.text(h.levelsDigest) && in.text(h.levelsDir) && in.text(h.scene) &&
                in.has(4 + 4 + 4 + 1);
    }
    if (!whole) {
        return refuse("the header is cut short or damaged");
    }
    // These four reads need no checks of their own: the 13 bytes they take were asked for together
    // above.
    h.timeScale = platform::bitCast<float>(in.u32());
    // The cast brings negative numbers back: ff ff ff ff is read as -1.
    h.idLevel = static_cast<std::int32_t>(in.u32());
    h.playerLevel = static_cast<std::int32_t>(in.u32());
    h.randomLevels = in.u8() != 0;
    // In a format 2 file the next byte already belongs to the first record, so reading a text here
    // would swallow frames; levelFile stays empty instead.
    if (format >= 3 && !in.text(h.levelFile)) {
        return refuse("the header is cut short or damaged");
    }
    // Not a speed the program could have run at: NaN or a huge one would hold
    // the first frame for ever.
    if (!ReplayHeader::validTimeScale(h.timeScale)) {
        return refuse(fmt::format("header field 'timeScale' is {}, not a speed from 0 to {}",
                                  h.timeScale, ReplayHeader::kMaxTimeScale));
    }
    // One frame record per 18 bytes at most: no growth beyond what the file holds.
    r.frames.reserve(in.left() / (1 + kFrameBytes));

    // The size in force, copied into each frame until another 'S' record changes it. These
    // starting values count only if a frame comes before any 'S'.
    int width = 1080;
    int height = 1920;
    while (in.left() > 0) {
        std::uint8_t tag = in.u8();
        if (tag == 'S') {
            if (!in.has(8)) {
                // The size belongs to the frame about to come, hence the + 1: after 41 whole
                // frames this names frame 42.
                r.stopReason = fmt::format("the file ends inside frame {}", r.frames.size() + 1);
                return platform::Result<Replay>::success(std::move(r));
            }
            std::uint32_t w = in.u32();
            std::uint32_t h = in.u32();
            // Compared while still unsigned, so that a value such as 0xffffffff is refused before
            // the cast to int could turn it negative.
            if (w == 0 || h == 0 || w > 65536 || h > 65536) {
                r.stopReason = fmt::format("damaged after frame {}", r.frames.size());
                return platform::Result<Replay>::success(std::move(r));
            }
            width = static_cast<int>(w);
            height = static_cast<int>(h);
        } else if (tag == 'F') {
            if (!in.has(kFrameBytes)) {
                r.stopReason = fmt::format("the file ends inside frame {}", r.frames.size() + 1);
                return platform::Result<Replay>::success(std::move(r));
            }
            ReplayFrame f;
            f.delta = platform::bitCast<double>(in.u64());
            // One bit per flag: 3 means down and held. Bits above the lowest four are ignored.
            std::uint8_t buttons = in.u8();
            f.pointer.down = (buttons & 1) != 0;
            f.pointer.held = (buttons & 2) != 0;
            f.pointer.up = (buttons & 4) != 0;
            f.pointer.cancelled = (buttons & 8) != 0;
            f.pointer.position.x = platform::bitCast<float>(in.u32());
            f.pointer.position.y = platform::bitCast<float>(in.u32());
            f.screenWidth = width;
            f.screenHeight = height;
            // The recorder writes only what a clock and a screen give.
            const char* bad =
                !std::isfinite(f.delta) || f.delta < 0.0 ? "delta"
                : !std::isfinite(f.pointer.position.x) || !std::isfinite(f.pointer.position.y)
                    ? "pointer"
                    : nullptr;
            // The bad frame is not added, so the frames before it still play and the message
            // counts one past them. The first letter tells "delta" from "pointer", as only the
            // time must also not be negative.
            if (bad != nullptr) {
                r.stopReason = fmt::format("frame {}: field '{}' is not a finite number{}",
                                           r.frames.size() + 1, bad,
                                           bad[0] == 'd' ? " of seconds, 0 or more" : "");
                return platform::Result<Replay>::success(std::move(r));
            }
            r.frames.push_back(f);
        } else if (tag == 'E') {
            // The count must equal the frames read, so a lost or repeated frame record shows up
            // here. Anything after a good end record is not looked at.
            if (!in.has(8) || in.u64() != r.frames.size()) {
                r.stopReason =
                    fmt::format("the end record after frame {} is damaged", r.frames.size());
                return platform::Result<Replay>::success(std::move(r));
            }
            r.complete = true;
            return platform::Result<Replay>::success(std::move(r));
        } else {
            // An unknown tag gives no length to skip by, so the next record cannot be found and
            // reading ends.
            r.stopReason = fmt::format("damaged after frame {}", r.frames.size());
            return platform::Result<Replay>::success(std::move(r));
        }
    }
    // Reached when the bytes run out exactly between two records; a file with nothing after its
    // header reports frame 0.
    r.stopReason = fmt::format("the file ends after frame {} without its end record (the "
                               "recorded run was cut short)",
                               r.frames.size());
    return platform::Result<Replay>::success(std::move(r));
}

} // namespace content
