// The speed steps applied through the run's speed, which the frame time is
// multiplied by after the game's own time scale.
#include "management/PlaySpeed.h"

#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace management {

const char* PlaySpeed::labelFor(float factor) {
    if (factor >= 4.0f) {
        return "4\u00d7";
    }
    return factor >= 2.0f ? "2\u00d7" : "1\u00d7";
}

void PlaySpeed::onCreate() {
    _baseSpeed = world().time().runSpeed();
    _index = 0;
    apply();
}

void PlaySpeed::onTeardown() {
    world().time().setRunSpeed(_baseSpeed);
}

void PlaySpeed::Cycle() {
    _index = (_index + 1) % kFactors.size();
    apply();
}

void PlaySpeed::apply() {
    world().time().setRunSpeed(_baseSpeed * factor());
    if (_label.get() != nullptr) {
        _label->setText(labelFor(factor()));
    }
}

} // namespace management
