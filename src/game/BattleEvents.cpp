// Raising a battle event into the frame's fixed queue.
#include "game/BattleEvents.h"

void BattleEvents::raise(const BattleEvent& event) {
    raised_[static_cast<std::size_t>(event.kind)] += 1;
    if (count_ >= kCapacity) {
        dropped_ += 1;
        return;
    }
    queue_[count_++] = event;
}
