// A pointer driven by a script: presses, moves and releases at exact frames.
// Used by tests and by the game's bot, so both go through the same pointer
// path as a finger. Frames are counted in polls of this source: a step with
// inFrames 0 happens in the next polled frame, 1 in the one after, and so on.
// Steps of one frame apply in the order they were scheduled, so a press and
// a release can share a frame (a tap), and so can a release and a new press.
#pragma once

#include "platform/core/Types.h"
#include "platform/input/PointerSource.h"

#include <vector>

namespace platform {

class ScriptedPointer : public PointerSource {
public:
    void press(Vec2 at, int inFrames = 0);
    void moveTo(Vec2 at, int inFrames = 0);
    // Releases where the pointer is.
    void release(int inFrames = 0);
    // Moves, then releases, in the same frame.
    void release(Vec2 at, int inFrames = 0);
    // Press and release in the same frame.
    void tap(Vec2 at, int inFrames = 0);
    // Press at from; over the next moveFrames frames move in equal steps to to;
    // release at to in the frame after that. moveFrames 0 releases in the frame
    // after the press, at to.
    void drag(Vec2 from, Vec2 to, int moveFrames, int inFrames = 0);

    // No step is waiting.
    bool idle() const { return steps_.empty(); }
    std::size_t pending() const { return steps_.size(); }
    // Frames polled so far.
    long long frame() const { return frame_; }
    void clear() { steps_.clear(); }

    void poll(PointerState& state) override;

private:
    enum class Kind { Press, Move, Release };
    struct Step {
        long long frame;
        Kind kind;
        Vec2 at;
    };

    void schedule(int inFrames, Kind kind, Vec2 at);

    std::vector<Step> steps_;
    long long frame_ = 0;
};

} // namespace platform
