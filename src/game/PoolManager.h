// The boat pool: per side, a growing list of boat objects copied from that
// side's template and reused while inactive, so that the stream of boats does
// not create and destroy objects. Boats go back simply by being deactivated;
// ClearPool deactivates them all at each level start. Reached through SI.
#pragma once

#include "game/ShipType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/PerWorld.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <vector>

namespace platform {
class Animator;
}

// One side's pool entry; the item at position k serves side k.
struct PoolItem {
    // The boat template of this side.
    platform::Ref<platform::SceneObject> poolTemplate;
    // Boats are created under it; expected at the origin, unrotated, unit scale,
    // since spawn positions are world positions written as local ones.
    platform::Ref<platform::SceneObject> poolParent;
    // Boats created when the pool warms up.
    std::int32_t poolCount = 0;
    ShipType type = ShipType::Player; // label only
};

class PoolManager : public platform::Behaviour {
    PLATFORM_COMPONENT(PoolManager)
public:
    static inline platform::PerWorld<platform::Ref<PoolManager>> SI;

    // Index = side: every boat ever created for that side, in creation order.
    std::vector<std::vector<platform::Ref<platform::SceneObject>>> pool;
    // --- authored ---
    std::vector<PoolItem> poolItems;
    // The animation controller of the most recently created boat, if any.
    platform::Ref<platform::Animator> animator;

    // An active boat of the side, placed at the position (local to its pool
    // parent) with the world rotation. Creates one more when all are in flight.
    platform::SceneObject& SpawnPool(ShipType type, platform::Vec3 position,
                                     platform::Quat rotation);
    // Deactivates every boat of every side.
    void ClearPool();
    // Builds the pool: poolCount boats per side.
    void WarmPool();

    // The scene's objects exist: the first live manager becomes SI (a later
    // one removes its object), then the pool warms up.
    void onCreate() override;

private:
    void AddPool(std::int32_t type);
};
