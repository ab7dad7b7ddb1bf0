// The battle's shared registries. GameCore refills shipIDs and shipCounters in
// ship-index order at every level start, so shipIDs[i], shipCounters[i] and
// GameCore::ships[i] describe the same ship. poolGOs is created empty by the
// boat pool and kept for callers that look for it; nothing fills it.
// All hold weak references: the ships belong to the level copy, the counters
// to the game panel, and a destroyed one reads as none instead of dangling.
#pragma once

#include "platform/core/PerWorld.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ShipID;
class ShipCounter;

class StreamData {
public:
    static inline platform::PerWorld<std::vector<platform::Ref<ShipID>>> shipIDs;
    static inline platform::PerWorld<std::vector<platform::Ref<ShipCounter>>> shipCounters;
    static inline platform::PerWorld<std::vector<std::vector<platform::Ref<platform::SceneObject>>>>
        poolGOs;

    // The ship with this index, or null when the index is outside the
    // registry or the ship is gone.
    static ShipID* ship(std::int32_t index);
    static std::int32_t shipCount() { return static_cast<std::int32_t>(shipIDs->size()); }
};
