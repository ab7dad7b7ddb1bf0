// The badge's pop and the feeding arrow.
#include "game/CounterFeedback.h"

#include "game/ShipCounter.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "game/UIBlob.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

void CounterFeedback::onEnable() {
    // A negative count marks a ship not yet seen, so the first count read after each enable is
    // stored without a pop.
    lastCount_ = -1;
    feeding_ = false;
    // onLateFrame touches the arrow only when the feeding state flips, so the arrow has to start
    // out matching feeding_.
    if (platform::SceneObject* arrow = feedingArrow.get()) {
        arrow->setActive(false);
    }
}

void CounterFeedback::pop(float strength) {
    if (UIBlob* b = blob.get()) {
        // Kicks do not add up: at a speed of 4, a pop of 2.5 leaves 4 and a pop of 6 makes it 6.
        b->padScaleSpeed = std::max(b->padScaleSpeed, strength);
        pops_ += 1;
    }
}

void CounterFeedback::onLateFrame() {
    const ShipCounter* c = counter.get();
    const ShipID* ship = c != nullptr ? StreamData::ship(c->index) : nullptr;
    if (ship == nullptr) {
        return;
    }
    if (ship->count != lastCount_) {
        // The first sight of the ship is the badge's own entrance kick.
        if (lastCount_ >= 0) {
            pop(countKick);
        }
        lastCount_ = ship->count;
    }
    const bool feeding = ship->currType != ShipType::Gray && !ship->lines.empty();
    if (feeding != feeding_) {
        feeding_ = feeding;
        if (platform::SceneObject* arrow = feedingArrow.get()) {
            arrow->setActive(feeding);
        }
    }
}
