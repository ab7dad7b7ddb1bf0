// The RIFF/WAVE container: a 44-byte header, then little-endian 16-bit frames.
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Shifts make the bytes little-endian on any host: 0x1234 is stored as 34 12.
void put16(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

void put32(unsigned char* p, std::uint32_t v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

std::array<unsigned char, 44> header(int rate, std::uint32_t dataBytes) {
    std::array<unsigned char, 44> h{};
    std::memcpy(h.data(), "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the data.
    put32(h.data() + 4, 36 + dataBytes);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    put32(h.data() + 16, 16);
    put16(h.data() + 20, 1); // PCM
    put16(h.data() + 22, 2); // stereo
    put32(h.data() + 24, static_cast<std::uint32_t>(rate));
    // Bytes per second, at 4 bytes a stereo frame: 176400 for a rate of 44100.
    put32(h.data() + 28, static_cast<std::uint32_t>(rate) * 4);
    put16(h.data() + 32, 4);
    put16(h.data() + 34, 16);
    std::memcpy(h.data() + 36, "data", 4);
    put32(h.data() + 40, dataBytes);
    return h;
}

} // namespace

WavWriter::~WavWriter() {
    close();
}

bool WavWriter::open(const std::string& path, int rate) {
    // Finishes an earlier file while path_, frames_ and rate_ still describe it.
    close();
    path_ = path;
    frames_ = 0;
    failed_ = false;
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error_ = path + ": " + std::strerror(errno);
        return false;
    }
    // A header with no data holds the first 44 bytes, so samples land behind it and close() can
    // overwrite it in place.
    const auto h = header(rate, 0);
    failed_ = std::fwrite(h.data(), 1, h.size(), file_) != h.size();
    // The rate goes back into the header at close.
    rate_ = rate;
    return true;
}

void WavWriter::write(const float* stereo, int frames) {
    if (file_ == nullptr || frames <= 0) {
        return;
    }
    // In slices of a fixed buffer: nothing is allocated per call.
    std::array<unsigned char, 4096> bytes{};
    int done = 0;
    while (done < frames) {
        // The buffer holds 4096 / 4 = 1024 frames a slice.
        const int n = std::min(frames - done, static_cast<int>(bytes.size() / 4));
        for (int i = 0; i < 2 * n; ++i) {
            const float x = std::clamp(stereo[2 * done + i], -1.0f, 1.0f);
            // The clamp keeps the result within -32767 to 32767, so the cast cannot overflow.
            const auto v = static_cast<std::int16_t>(std::lround(x * 32767.0f));
            put16(bytes.data() + 2 * i, static_cast<std::uint16_t>(v));
        }
        const auto size = static_cast<std::size_t>(n) * 4;
        // After one failure nothing more is written, and close() reports it.
        failed_ = failed_ || std::fwrite(bytes.data(), 1, size, file_) != size;
        done += n;
    }
    frames_ += static_cast<std::uint64_t>(frames);
}

bool WavWriter::close() {
    // Closing again is harmless and repeats the last outcome.
    if (file_ == nullptr) {
        return !failed_;
    }
    // The sizes are 32-bit fields. The cap leaves room for the 36 that header() adds, so a very
    // long capture cannot wrap them.
    const auto bytes =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(frames_ * 4, 0xFFFFFFD0u));
    const auto h = header(rate_, bytes);
    failed_ = failed_ || std::fseek(file_, 0, SEEK_SET) != 0 ||
              std::fwrite(h.data(), 1, h.size(), file_) != h.size();
    // fclose comes first in the expression so the file is closed even after a failure. It can also
    // fail itself when flushing buffered data.
    failed_ = std::fclose(file_) != 0 || failed_;
    file_ = nullptr;
    if (failed_ && error_.empty()) {
        error_ = path_ + ": the sound could not be written whole";
    }
    return !failed_;
}

} // namespace platform
