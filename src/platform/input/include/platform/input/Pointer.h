// The pointer: primary button state and position for this frame.
// The frame loop polls it once per frame, before anything reads it; every
// reader in that frame sees the same answers. Without a source nothing is
// ever pressed (a headless run that no script drives).
#pragma once

#include "platform/core/System.h"
#include "platform/core/Types.h"
#include "platform/input/PointerSource.h"
#include "platform/input/PointerState.h"

#include <functional>
#include <memory>
#include <utility>

namespace platform {

class Pointer : public System {
public:
    explicit Pointer(World& world) : System(world) {}

    // Reads the input source once per frame, before anything reads the pointer.
    void poll();

    // Button 0 went down in this frame.
    bool down() const { return state_.down; }
    // Button 0 is down in this frame (false in a frame that pressed and released it).
    bool held() const { return state_.held; }
    // Button 0 went up in this frame.
    bool up() const { return state_.up; }
    // The release of this frame was a gesture cancelled by the system.
    bool cancelled() const { return state_.cancelled; }
    // Screen pixels, origin at the bottom-left.
    Vec2 position() const { return state_.position; }
    const PointerState& state() const { return state_; }

    // Replaces the source; answers the new one. The pointer keeps its last position.
    template <class T, class... A> T& useSource(A&&... args) {
        auto source = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *source;
        source_ = std::move(source);
        return ref;
    }
    void setSource(std::unique_ptr<PointerSource> source) { source_ = std::move(source); }

    // Called after every poll with the frame just latched, whatever the
    // source (a replay recorder); an empty callback removes it.
    void setOnPolled(std::function<void(const PointerState&)> callback) {
        onPolled_ = std::move(callback);
    }
    PointerSource* source() const { return source_.get(); }

private:
    PointerState state_;
    std::unique_ptr<PointerSource> source_;
    std::function<void(const PointerState&)> onPolled_;
};

} // namespace platform
