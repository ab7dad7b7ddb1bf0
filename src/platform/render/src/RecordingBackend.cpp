// The recording back end: the last packet, copied into storage that keeps its capacity.
#include "platform/render/RecordingBackend.h"

namespace platform {

// Stands in for a drawing back end by keeping a copy of the latest packet and counting frames. It
// makes no pixels, so readPixels() always reports failure and leaves its argument untouched.
bool RecordingBackend::start() {
    started_ = true;
    return true;
}

void RecordingBackend::stop() {
    started_ = false;
}

void RecordingBackend::draw(const FramePacket& packet) {
    last_.view = packet.view;
    // assign replaces the whole contents, so a frame of 3 instances after one of 100 leaves 3,
    // with nothing of the earlier frame behind.
    last_.instances.assign(packet.instances.begin(), packet.instances.end());
    last_.batches.assign(packet.batches.begin(), packet.batches.end());
    last_.trails.assign(packet.trails.begin(), packet.trails.end());
    last_.lines.assign(packet.lines.begin(), packet.lines.end());
    last_.points.assign(packet.points.begin(), packet.points.end());
    last_.ui.assign(packet.ui.begin(), packet.ui.end());
    last_.meshes.assign(packet.meshes.begin(), packet.meshes.end());
    last_.textures.assign(packet.textures.begin(), packet.textures.end());
    last_.droppedTextures.assign(packet.droppedTextures.begin(), packet.droppedTextures.end());
    last_.atlas = packet.atlas;
    ++frames_;
}

bool RecordingBackend::readPixels(Pixels&) {
    return false;
}

} // namespace platform
