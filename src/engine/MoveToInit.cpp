// The slide into place.
#include "engine/MoveToInit.h"

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace engine {

// Remembers the object's place, displaces the object to its start, and then moves it back frame by
// frame until it arrives and the event list is invoked. The place has to be read before the
// displacement, or the start itself would become the destination.
void MoveToInit::onBegin() {
    platform::Transform& t = transform();
    _initPosition = t.position();
    if (_movingType == MovingType::ByTransform) {
        if (platform::SceneObject* from = _fromTransform.get()) {
            t.setPosition(from->transform().position());
        } else {
            platform::Log::error("MoveToInit on \"{}\": _fromTransform is empty; it starts in "
                                 "its place",
                                 object().name());
        }
    } else {
        t.setPosition(_initPosition + _fromPosition);
    }
}

void MoveToInit::onFrame() {
    if (!_allowMove) {
        return;
    }
    platform::Transform& t = transform();
    const float step = movingSpeed * world().time().delta();
    t.setPosition(platform::math::moveTowards(t.position(), _initPosition, step));
    if (platform::math::distance(t.position(), _initPosition) == 0.0f) {
        // Cleared before the invocation, so a handler that sets _allowMove again starts another
        // run instead of having it overwritten.
        _allowMove = false;
        _onCame.invoke();
    }
}

} // namespace engine
