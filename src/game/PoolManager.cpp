// Creating, reusing and clearing pooled boats.
#include "game/PoolManager.h"

#include "game/StreamData.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"

#include <fmt/format.h>

#include <cassert>

void PoolManager::onCreate() {
    PoolManager* current = SI.get();
    if (current != nullptr && current != this) {
        world().destroy(&object());
    } else {
        SI = this;
    }
    WarmPool();
}

void PoolManager::WarmPool() {
    const std::size_t items = poolItems.size();
    StreamData::poolGOs->assign(items, {});
    pool.assign(items, {});
    for (std::size_t k = 0; k < items; ++k) {
        // A negative poolCount counts as 0: cast straight to size_t it would ask for an enormous
        // reserve. The loop below then makes no boats for that item.
        pool[k].reserve(
            static_cast<std::size_t>(poolItems[k].poolCount > 0 ? poolItems[k].poolCount : 0));
        for (std::int32_t n = 0; n < poolItems[k].poolCount; ++n) {
            AddPool(static_cast<std::int32_t>(k));
        }
    }
}

void PoolManager::AddPool(std::int32_t type) {
    assert(type >= 0 && static_cast<std::size_t>(type) < poolItems.size() &&
           "PoolManager: author one pool item per side (Player, Red, Gray)");
    const PoolItem& item = poolItems[static_cast<std::size_t>(type)];
    assert(item.poolTemplate && item.poolParent &&
           "PoolManager: set poolTemplate and poolParent of every pool item");
    auto& list = pool[static_cast<std::size_t>(type)];
    // Deactivated inside the copy's own hook batch, the boat wakes (onCreate,
    // onEnable, onBegin) at its first spawn: boats that never fly cost the
    // frame loop nothing.
    platform::World::HookBatch batch(world());
    platform::SceneObject& boat =
        world().instantiate(*item.poolTemplate, item.poolParent->transform());
    animator = boat.getComponentInChildren<platform::Animator>(true);
    if (platform::Animator* a = animator.get()) {
        a->startPlayback();
    }
    // The list doesn't hold this boat yet, hence the + 1: the first boat of a side is #1.
    boat.setName(fmt::format("Pool type: {} #{}", shipTypeName(static_cast<ShipType>(type)),
                             list.size() + 1));
    boat.setActive(false);
    // Appended last, which SpawnPool relies on when it takes list.back() after growing the pool.
    list.emplace_back(boat);
}

// Hands out the first inactive boat of the side and makes one more when all are in use, so
// poolCount is a starting size, not a limit: with 2 made and both flying, the next call creates a
// third. A boat returns to the pool simply by being deactivated.
platform::SceneObject& PoolManager::SpawnPool(ShipType type, platform::Vec3 position,
                                              platform::Quat rotation) {
    const auto side = static_cast<std::size_t>(sideIndex(type));
    assert(side < pool.size() && "PoolManager: author one pool item per side (Player, Red, Gray)");
    auto& list = pool[side];
    platform::SceneObject* boat = nullptr;
    for (auto& candidate : list) {
        platform::SceneObject* o = candidate.get();
        if (o != nullptr && !o->activeInHierarchy()) {
            boat = o;
            break;
        }
    }
    if (boat == nullptr) {
        AddPool(sideIndex(type));
        boat = list.back().get();
    }
    // Placed before it is activated, so hooks that run on activation find it at its start. The
    // position is in the space of the item's poolParent.
    boat->transform().setLocalPosition(position);
    boat->transform().setRotation(rotation);
    boat->setActive(true);
    return *boat;
}

void PoolManager::ClearPool() {
    // The second bound covers a call made before WarmPool has sized the pool; nothing is done
    // then.
    for (std::size_t k = 0; k < poolItems.size() && k < pool.size(); ++k) {
        for (auto& boat : pool[k]) {
            if (platform::SceneObject* o = boat.get()) {
                o->setActive(false);
            }
        }
    }
}
