// The back end of the tests and tools: keeps a copy of the last frame packet
// and counts the frames, draws nothing and has no pixels to read.
#pragma once

#include "platform/render/FramePacket.h"
#include "platform/render/RenderBackend.h"

namespace platform {

class RecordingBackend : public RenderBackend {
public:
    bool start() override;
    void stop() override;
    void draw(const FramePacket& packet) override;
    bool readPixels(Pixels& out) override;
    void finish() override {}

    const FramePacket& last() const { return last_; }
    long long frames() const { return frames_; }
    bool started() const { return started_; }

private:
    FramePacket last_;
    long long frames_ = 0;
    bool started_ = false;
};

} // namespace platform
