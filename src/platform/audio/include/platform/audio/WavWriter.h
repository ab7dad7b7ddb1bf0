// Writes 16-bit stereo PCM to a WAV file as it comes; the header's sizes are
// filled in when the file is closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False with error() set when the file cannot be created.
    bool open(const std::string& path, int rate);
    // Interleaved stereo floats in [-1, 1].
    void write(const float* stereo, int frames);
    // Patches the header and closes; false when a write failed on the way.
    bool close();

    bool isOpen() const { return file_ != nullptr; }
    std::uint64_t frames() const { return frames_; }
    const std::string& error() const { return error_; }

private:
    std::FILE* file_ = nullptr;
    std::uint64_t frames_ = 0;
    int rate_ = 0;
    bool failed_ = false;
    std::string path_;
    std::string error_;
};

} // namespace platform
