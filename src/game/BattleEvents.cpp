// Raising a battle event into the frame's fixed queue.
#include "game/BattleEvents.h"

void BattleEvents::raise(const BattleEvent& event) {
    Queue& q = *queue_;
    q.raised[static_cast<std::size_t>(event.kind)] += 1;
    if (q.count >= kCapacity) {
        q.dropped += 1;
        return;
    }
    q.events[q.count++] = event;
}
