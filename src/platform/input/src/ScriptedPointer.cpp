// The scripted pointer: a list of steps, each tagged with the frame it belongs to.
#include "platform/input/ScriptedPointer.h"

#include <algorithm>
#include <cassert>

namespace platform {

void ScriptedPointer::schedule(int inFrames, Kind kind, Vec2 at) {
    assert(inFrames >= 0 &&
           "ScriptedPointer: schedule steps in this or a later frame (inFrames >= 0)");
    // Steps carry absolute frame numbers: with frame_ at 5, inFrames 2 is stored as frame 7. Where
    // asserts are compiled out, a negative inFrames counts as 0.
    const long long frame = frame_ + std::max(inFrames, 0);
    // Keep the list sorted by frame, steps of one frame in scheduling order.
    auto it = std::upper_bound(steps_.begin(), steps_.end(), frame,
                               [](long long f, const Step& s) { return f < s.frame; });
    steps_.insert(it, Step{frame, kind, at});
}

void ScriptedPointer::press(Vec2 at, int inFrames) {
    schedule(inFrames, Kind::Press, at);
}

void ScriptedPointer::moveTo(Vec2 at, int inFrames) {
    schedule(inFrames, Kind::Move, at);
}

void ScriptedPointer::release(int inFrames) {
    // The position is a filler; poll() does not read it for a release.
    schedule(inFrames, Kind::Release, Vec2(0.0f));
}

void ScriptedPointer::release(Vec2 at, int inFrames) {
    // The move must be queued first, since a release leaves the position alone.
    schedule(inFrames, Kind::Move, at);
    schedule(inFrames, Kind::Release, at);
}

void ScriptedPointer::tap(Vec2 at, int inFrames) {
    schedule(inFrames, Kind::Press, at);
    schedule(inFrames, Kind::Release, at);
}

// With moveFrames 4 and inFrames 0, a drag from x 0 to x 100 presses in frame 0, moves to 25, 50,
// 75 and 100 in frames 1 to 4, and releases in frame 5. With moveFrames 0 the loop and its
// division are skipped.
void ScriptedPointer::drag(Vec2 from, Vec2 to, int moveFrames, int inFrames) {
    press(from, inFrames);
    for (int i = 1; i <= moveFrames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        moveTo(from + (to - from) * t, inFrames + i);
    }
    release(to, inFrames + moveFrames + 1);
}

void ScriptedPointer::poll(PointerState& state) {
    state.beginFrame();
    std::size_t used = 0;
    // The list is sorted by frame, so the due steps form a prefix and the first later one ends the
    // loop.
    for (; used < steps_.size() && steps_[used].frame <= frame_; ++used) {
        const Step& s = steps_[used];
        switch (s.kind) {
        case Kind::Press:
            state.press(s.at);
            break;
        case Kind::Move:
            state.moveTo(s.at);
            break;
        case Kind::Release:
            state.release();
            break;
        }
    }
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(used));
    // Advanced last, so that a step scheduled after this poll with inFrames 0 falls to the next
    // one.
    ++frame_;
}

} // namespace platform
